// The core's canvas operations painted on an HTML canvas with the meaning they have on the desktop:
// pen 2 px with round ends, window-coloured brush, opaque bold text from the top-left of its cell.

export const OKNO = 'rgb(240, 240, 240)'; // clBtnFace, the window colour
export const SHRIFT = '"Elektr Sans", "Liberation Sans", Arial, sans-serif';
export const SHIRINA = 1100; // the kept picture: the drawing area reaches past the window's edge
export const VYSOTA = 740;

// The operation codes of WebCanvas (src/bind/WebCanvas.h).
const enum Kod {
  Fill = 1,
  Line,
  Rect,
  Ellipse,
  Arc,
  Text,
}

// The colours of the core's table, in its order (clBlack, clRed, clGreen, clBlue, clMaroon, clFuchsia).
let cveta: string[] = ['#000000', '#ff0000', '#008000', '#0000ff', '#800000', '#ff00ff'];
export function UstanovitCveta(c: string[]): void {
  cveta = c;
}
export function Cvet(i: number): string {
  return cveta[i] ?? '#000';
}

// The pixel size of the canvas font at a size in points: 12 pt = 16 px, 8 pt = 11 px.
export function Pikseli(punkty: number): number {
  return Math.round((punkty * 96) / 72);
}

export function ShriftKartiny(punkty: number): string {
  return `bold ${Pikseli(punkty)}px ${SHRIFT}`;
}

// Ascent and descent of the canvas font, in whole pixels as the desktop's metrics have them.
const metriki = new Map<number, { ascent: number; descent: number }>();
function Metriki(ctx: CanvasRenderingContext2D, punkty: number): { ascent: number; descent: number } {
  let m = metriki.get(punkty);
  if (!m) {
    const t = ctx.measureText('Ay');
    m = { ascent: Math.round(t.fontBoundingBoxAscent), descent: Math.round(t.fontBoundingBoxDescent) };
    metriki.set(punkty, m);
  }
  return m;
}
export function SbrositMetriki(): void {
  metriki.clear();
}

// The width and height of a text in the canvas font, in whole pixels (for the extent of a picture).
const mera = document.createElement('canvas').getContext('2d') as CanvasRenderingContext2D;
export function IzmeritTekst(punkty: number, tekst: string): number[] {
  mera.font = ShriftKartiny(punkty);
  const m = Metriki(mera, punkty);
  return [Math.ceil(mera.measureText(tekst).width), m.ascent + m.descent];
}

// One painting of operations: the numbers of WebCanvas and the texts, in order.
export interface Operacii {
  chisla: Int32Array;
  teksty: string[];
}

// Paints operations on a 2D context whose transform maps picture pixels; `obnaruzhit` hears of
// every rectangle painted (for the extent of a picture).
export function Narisovat(
  ctx: CanvasRenderingContext2D,
  op: Operacii,
  obnaruzhit?: (x1: number, y1: number, x2: number, y2: number, zalivka: boolean) => void,
): void {
  const n = op.chisla;
  let t = 0;
  let shrift = -1;
  ctx.lineWidth = 2;
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.textBaseline = 'alphabetic';
  for (let i = 0; i < n.length; ) {
    switch (n[i]) {
      case Kod.Fill: {
        const x1 = n[i + 1], y1 = n[i + 2], x2 = n[i + 3], y2 = n[i + 4];
        ctx.fillStyle = OKNO;
        ctx.fillRect(x1, y1, x2 - x1, y2 - y1);
        obnaruzhit?.(x1, y1, x2, y2, true);
        i += 5;
        break;
      }
      case Kod.Line: {
        // A run of lines of one colour is one path.
        const c = n[i + 5];
        ctx.strokeStyle = cveta[c] ?? '#000';
        ctx.beginPath();
        while (i < n.length && n[i] === Kod.Line && n[i + 5] === c) {
          const x1 = n[i + 1], y1 = n[i + 2], x2 = n[i + 3], y2 = n[i + 4];
          ctx.moveTo(x1, y1);
          ctx.lineTo(x2, y2);
          obnaruzhit?.(Math.min(x1, x2), Math.min(y1, y2), Math.max(x1, x2), Math.max(y1, y2), false);
          i += 6;
        }
        ctx.stroke();
        break;
      }
      case Kod.Rect:
      case Kod.Ellipse: {
        const x1 = n[i + 1], y1 = n[i + 2], x2 = n[i + 3], y2 = n[i + 4];
        // Right and bottom edges excluded, as GDI has them.
        const x = Math.min(x1, x2), y = Math.min(y1, y2);
        const w = Math.abs(x2 - x1) - 1, h = Math.abs(y2 - y1) - 1;
        ctx.strokeStyle = cveta[n[i + 5]] ?? '#000';
        ctx.fillStyle = OKNO;
        ctx.beginPath();
        if (n[i] === Kod.Rect) ctx.rect(x, y, w, h);
        else if (w > 0 && h > 0) ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.fill();
        ctx.stroke();
        obnaruzhit?.(x, y, x + w, y + h, false);
        i += 6;
        break;
      }
      case Kod.Arc: {
        const x1 = n[i + 1], y1 = n[i + 2], x2 = n[i + 3], y2 = n[i + 4];
        const x3 = n[i + 5], y3 = n[i + 6], x4 = n[i + 7], y4 = n[i + 8];
        const cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        const rx = Math.abs(x2 - x1) / 2, ry = Math.abs(y2 - y1) / 2;
        if (rx > 0 && ry > 0) {
          // Counter-clockwise on the screen from the radial through (x3, y3) to that through (x4, y4),
          // in sixteenths of a degree as the desktop draws it.
          const a0t = (Math.atan2(-(y3 - cy) / ry, (x3 - cx) / rx) * 180) / Math.PI;
          const a1 = (Math.atan2(-(y4 - cy) / ry, (x4 - cx) / rx) * 180) / Math.PI;
          let spanT = a1 - a0t;
          while (spanT <= 0) spanT += 360;
          const a0 = Math.round(a0t * 16) / 16, span = Math.round(spanT * 16) / 16;
          const x = Math.min(x1, x2), y = Math.min(y1, y2);
          const w = Math.abs(x2 - x1) - 1, h = Math.abs(y2 - y1) - 1;
          ctx.strokeStyle = cveta[n[i + 9]] ?? '#000';
          ctx.beginPath();
          const rad = Math.PI / 180;
          ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, -a0 * rad, -(a0 + span) * rad, true);
          ctx.stroke();
          obnaruzhit?.(x, y, x + w, y + h, false);
        }
        i += 10;
        break;
      }
      case Kod.Text: {
        const x = n[i + 1], y = n[i + 2], punkty = n[i + 3];
        if (punkty !== shrift) {
          ctx.font = ShriftKartiny(punkty);
          shrift = punkty;
        }
        const s = op.teksty[t++] ?? '';
        const m = Metriki(ctx, punkty);
        const w = ctx.measureText(s).width;
        ctx.fillStyle = OKNO;
        ctx.fillRect(x, y, w, m.ascent + m.descent);
        ctx.fillStyle = cveta[n[i + 4]] ?? '#000';
        ctx.fillText(s, x, y + m.ascent);
        obnaruzhit?.(x, y, x + w, y + m.ascent + m.descent, false);
        i += 5;
        break;
      }
      default:
        return; // not an operation of ours: nothing more is read
    }
  }
}

// Whether a painting clears the drawing area at the numbers' index i.
function Ochistka(n: Int32Array, i: number): boolean {
  return n[i] === Kod.Fill && n[i + 1] === 0 && n[i + 2] === 40 && n[i + 3] === 1100 && n[i + 4] === 700;
}

// The operations from the last clear of the drawing area on (the whole of them when none clears).
function OtOchistki(op: Operacii): Operacii | null {
  const n = op.chisla;
  let posl = -1, tPosl = 0, t = 0;
  const dliny = [0, 5, 6, 6, 6, 10, 5];
  for (let i = 0; i < n.length; ) {
    if (Ochistka(n, i)) {
      posl = i;
      tPosl = t;
    }
    if (n[i] === Kod.Text) ++t;
    const d = dliny[n[i]] ?? 0;
    if (d === 0) break;
    i += d;
  }
  return posl < 0 ? null : { chisla: n.slice(posl), teksty: op.teksty.slice(tPosl) };
}

// The picture of the window: an HTML canvas kept as the desktop keeps its image, at a scale of
// device pixels per picture pixel, painted again from the operations of the picture shown when
// the scale changes.
export class Holst {
  readonly canvas: HTMLCanvasElement;
  private ctx: CanvasRenderingContext2D;
  private masshtab = 1;
  private kartina: Operacii[] = [];

  constructor(canvas: HTMLCanvasElement) {
    this.canvas = canvas;
    const ctx = canvas.getContext('2d', { alpha: false });
    if (!ctx) throw new Error('no 2D canvas');
    this.ctx = ctx;
    this.UstanovitMasshtab(1);
  }

  // Device pixels per picture pixel; the picture is painted again at once.
  UstanovitMasshtab(k: number): void {
    this.masshtab = k;
    this.canvas.width = Math.max(1, Math.round(SHIRINA * k));
    this.canvas.height = Math.max(1, Math.round(VYSOTA * k));
    this.ctx.setTransform(k, 0, 0, k, 0, 0);
    this.ctx.fillStyle = OKNO;
    this.ctx.fillRect(0, 0, SHIRINA, VYSOTA);
    for (const op of this.kartina) Narisovat(this.ctx, op);
  }
  Masshtab(): number {
    return this.masshtab;
  }

  // Paints what a handler drew, and keeps it as part of the picture shown.
  Primenit(op: Operacii): void {
    if (op.chisla.length === 0) return;
    Narisovat(this.ctx, op);
    const s = OtOchistki(op);
    if (s) this.kartina = [s];
    else this.kartina.push({ chisla: op.chisla.slice(), teksty: op.teksty });
  }
}
