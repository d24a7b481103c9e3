// The picture of the lab as a file: schematic and diagrams as the window shows them, cut to what is
// drawn, as PNG or as SVG.

import { Cvet, IzmeritTekst, Narisovat, OKNO, Operacii, Pikseli, SHRIFT, ShriftKartiny } from './holst';
import { GlavnoeOkno } from './okno';

export interface Ramka {
  x: number;
  y: number;
  w: number;
  h: number;
}

// The operations of the picture for a file, and the part of it to keep (the core's measure).
export function Kartina(okno: GlavnoeOkno): { op: Operacii; r: Ramka } {
  okno.laba.ZabytOperacii();
  const [x, y, w, h] = okno.laba.RisunokDlyaFaila(IzmeritTekst);
  const op = { chisla: okno.laba.Operacii().slice(), teksty: okno.laba.Teksty().split('\n') };
  okno.laba.ZabytOperacii();
  return { op, r: { x, y, w, h } };
}

// The picture on the window colour, `k` device pixels a picture pixel.
export function Holst(op: Operacii, r: Ramka, k: number): HTMLCanvasElement {
  const c = document.createElement('canvas');
  c.width = Math.max(1, Math.round(r.w * k));
  c.height = Math.max(1, Math.round(r.h * k));
  const ctx = c.getContext('2d', { alpha: false }) as CanvasRenderingContext2D;
  ctx.setTransform(k, 0, 0, k, -r.x * k, -r.y * k);
  ctx.fillStyle = OKNO;
  ctx.fillRect(r.x, r.y, r.w, r.h);
  Narisovat(ctx, op);
  return c;
}

function Png(op: Operacii, r: Ramka): Promise<Blob> {
  const c = Holst(op, r, 1);
  return new Promise((resolve, reject) => c.toBlob((b) => (b ? resolve(b) : reject(new Error('PNG'))), 'image/png'));
}

function X(s: string): string {
  return s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c] as string);
}

// The same operations as SVG elements, with the meaning Narisovat gives them.
export function Svg(op: Operacii, r: Ramka, zagolovok: string): string {
  const n = op.chisla;
  const mera = document.createElement('canvas').getContext('2d') as CanvasRenderingContext2D;
  const out: string[] = [];
  const sh = 'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"';
  let t = 0;
  for (let i = 0; i < n.length; ) {
    const c = (k: number) => Cvet(n[i + k]);
    switch (n[i]) {
      case 1:
        i += 5; // the clear is not part of the picture
        break;
      case 2:
        out.push(`<line x1="${n[i + 1]}" y1="${n[i + 2]}" x2="${n[i + 3]}" y2="${n[i + 4]}" stroke="${c(5)}" ${sh}/>`);
        i += 6;
        break;
      case 3:
      case 4: {
        const x = Math.min(n[i + 1], n[i + 3]), y = Math.min(n[i + 2], n[i + 4]);
        const w = Math.abs(n[i + 3] - n[i + 1]) - 1, h = Math.abs(n[i + 4] - n[i + 2]) - 1;
        if (n[i] === 3) out.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${OKNO}" stroke="${c(5)}" ${sh}/>`);
        else out.push(`<ellipse cx="${x + w / 2}" cy="${y + h / 2}" rx="${w / 2}" ry="${h / 2}" fill="${OKNO}" stroke="${c(5)}" ${sh}/>`);
        i += 6;
        break;
      }
      case 5: {
        const [x1, y1, x2, y2, x3, y3, x4, y4] = Array.from(n.subarray(i + 1, i + 9));
        const cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = Math.abs(x2 - x1) / 2, ry = Math.abs(y2 - y1) / 2;
        if (rx > 0 && ry > 0) {
          const a0t = (Math.atan2(-(y3 - cy) / ry, (x3 - cx) / rx) * 180) / Math.PI;
          let span = (Math.atan2(-(y4 - cy) / ry, (x4 - cx) / rx) * 180) / Math.PI - a0t;
          while (span <= 0) span += 360;
          const a0 = (Math.round(a0t * 16) / 16) * (Math.PI / 180), s = (Math.round(span * 16) / 16) * (Math.PI / 180);
          const w = Math.abs(x2 - x1) - 1, h = Math.abs(y2 - y1) - 1;
          const ex = Math.min(x1, x2) + w / 2, ey = Math.min(y1, y2) + h / 2, erx = w / 2, ery = h / 2;
          const p = (a: number) => `${(ex + erx * Math.cos(a)).toFixed(3)} ${(ey - ery * Math.sin(a)).toFixed(3)}`;
          const d = s >= 2 * Math.PI - 1e-9
            ? `M ${p(a0)} A ${erx} ${ery} 0 1 0 ${p(a0 + Math.PI)} A ${erx} ${ery} 0 1 0 ${p(a0)}`
            : `M ${p(a0)} A ${erx} ${ery} 0 ${s > Math.PI ? 1 : 0} 0 ${p(a0 + s)}`;
          out.push(`<path d="${d}" fill="none" stroke="${c(9)}" ${sh}/>`);
        }
        i += 10;
        break;
      }
      case 6: {
        const x = n[i + 1], y = n[i + 2], punkty = n[i + 3];
        const s = op.teksty[t++] ?? '';
        mera.font = ShriftKartiny(punkty);
        const m = mera.measureText(s);
        const asc = Math.round(m.fontBoundingBoxAscent), desc = Math.round(m.fontBoundingBoxDescent);
        out.push(`<rect x="${x}" y="${y}" width="${m.width.toFixed(2)}" height="${asc + desc}" fill="${OKNO}"/>`);
        out.push(`<text x="${x}" y="${y + asc}" font-family='${X(SHRIFT)}' font-weight="bold" font-size="${Pikseli(punkty)}" fill="${c(4)}" xml:space="preserve">${X(s)}</text>`);
        i += 5;
        break;
      }
      default:
        i = n.length;
    }
  }
  return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${r.w}" height="${r.h}" ` +
    `viewBox="${r.x} ${r.y} ${r.w} ${r.h}">\n<title>${X(zagolovok)}</title>\n` +
    `<rect x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}" fill="${OKNO}"/>\n${out.join('\n')}\n</svg>\n`;
}

export async function FailRisunka(okno: GlavnoeOkno, vid: 'png' | 'svg'): Promise<Blob> {
  const { op, r } = Kartina(okno);
  if (vid === 'png') return Png(op, r);
  return new Blob([Svg(op, r, okno.Tema()?.zagolovok ?? '')], { type: 'image/svg+xml' });
}
