// The desktop's tool windows and dialogs as panels inside the page: a title bar to move them by,
// a close box, a corner to resize them; a modal one blocks the window under it.

import { El, Mesto, ZakrytMenu } from './vidzhety';

export const ZAGOLOVOK = 20; // the title bar, in design pixels
export const MENU = 18; // the main window's menu bar: a window's title bar stays below it

export interface OpciiPaneli {
  modalnaya?: boolean;
  razmer?: boolean; // a corner to resize by
  naZakrytie?: () => void; // the close box, Esc, or Zakryt()
  naAktivaciyu?: () => void; // a press inside while another of the page's windows was the last
}

let poslednyaya: Panel | null = null; // the last window pressed in: a panel, or null for the lab
let sloi = 10;

export class Panel {
  readonly el: HTMLDivElement;
  readonly telo: HTMLDivElement;
  private zagolovok: HTMLSpanElement;
  private zaslon: HTMLDivElement | null = null;
  private masshtab: () => number;

  constructor(readonly roditel: HTMLElement, imya: string, masshtab: () => number, private opcii: OpciiPaneli = {}) {
    this.masshtab = masshtab;
    if (opcii.modalnaya) {
      this.zaslon = El('div', 'zaslon', roditel);
      this.zaslon.hidden = true;
      this.zaslon.addEventListener('pointerdown', (e) => e.stopPropagation());
    }
    this.el = El('div', 'panel', roditel);
    this.el.hidden = true;
    this.el.setAttribute('role', opcii.modalnaya ? 'dialog' : 'region');
    if (opcii.modalnaya) this.el.setAttribute('aria-modal', 'true');
    this.el.dataset.imya = imya;
    const bar = El('div', 'panel-zagolovok', this.el);
    this.zagolovok = El('span', 'panel-imya', bar);
    const x = El('button', 'panel-zakryt', bar);
    x.type = 'button';
    x.textContent = '×';
    x.title = 'Закрыть';
    x.setAttribute('aria-label', 'Закрыть');
    x.addEventListener('click', (e) => {
      e.stopPropagation();
      this.Zakryt();
    });
    x.addEventListener('pointerdown', (e) => e.stopPropagation());
    this.telo = El('div', 'panel-telo', this.el);
    this.PerenosZagolovkom(bar);
    if (opcii.razmer) this.Ugol(El('div', 'panel-ugol', this.el));
    this.el.addEventListener('pointerdown', (e) => {
      e.stopPropagation();
      this.Podnyat();
      if (poslednyaya !== this) {
        poslednyaya = this;
        this.opcii.naAktivaciyu?.();
      }
    });
    this.el.addEventListener('click', (e) => e.stopPropagation());
    this.el.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && !e.defaultPrevented) {
        e.preventDefault();
        e.stopPropagation();
        this.Zakryt();
      }
    });
    this.UstanovitZagolovok(imya);
  }

  UstanovitZagolovok(t: string): void {
    this.zagolovok.textContent = t;
    this.el.setAttribute('aria-label', t);
  }
  Zagolovok(): string {
    return this.zagolovok.textContent ?? '';
  }

  // The rectangle the window covers, its title bar included (the desktop's outer frame).
  Razmestit(x: number, y: number, w: number, h: number): void {
    Mesto(this.el, x, y, w, h);
    this.VPredelah();
  }
  Mesto(): { x: number; y: number; w: number; h: number } {
    return { x: this.el.offsetLeft, y: this.el.offsetTop, w: this.el.offsetWidth, h: this.el.offsetHeight };
  }
  // The height alone, the top edge staying.
  Vysota(h: number): void {
    this.el.style.height = `${h}px`;
  }

  Vidna(): boolean {
    return !this.el.hidden;
  }
  Pokazat(): void {
    ZakrytMenu();
    if (this.zaslon) {
      this.zaslon.hidden = false;
      this.zaslon.style.zIndex = String(++sloi);
      // The menus of the window under a modal dialog wait for it too.
      this.roditel.closest('.laba')?.classList.add('modal');
    }
    this.el.hidden = false;
    this.Podnyat();
    this.VPredelah();
  }
  // Closes without the close handler (the program closing it).
  Skryt(): void {
    this.el.hidden = true;
    if (this.zaslon) {
      this.zaslon.hidden = true;
      this.roditel.closest('.laba')?.classList.remove('modal');
    }
    if (poslednyaya === this) poslednyaya = null;
  }
  Zakryt(): void {
    if (this.el.hidden) return;
    this.Skryt();
    this.opcii.naZakrytie?.();
  }
  Podnyat(): void {
    this.el.style.zIndex = String(++sloi);
  }

  // Keeps the title bar within the page's visible part, so that the window can always be reached.
  VPredelah(): void {
    if (this.el.hidden) return;
    const k = this.masshtab();
    const shirina = window.innerWidth / k, vysota = window.innerHeight / k;
    const r = this.roditel.getBoundingClientRect();
    const x0 = -r.left / k, y0 = -r.top / k;
    let x = this.el.offsetLeft, y = this.el.offsetTop;
    const w = this.el.offsetWidth;
    x = Math.min(Math.max(x, x0 - w + 60), x0 + shirina - 60);
    y = Math.min(Math.max(y, y0, MENU), y0 + vysota - ZAGOLOVOK);
    Mesto(this.el, Math.round(x), Math.round(y));
  }

  private PerenosZagolovkom(bar: HTMLElement): void {
    let s: { x: number; y: number; l: number; t: number } | null = null;
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      bar.setPointerCapture?.(e.pointerId);
      s = { x: e.clientX, y: e.clientY, l: this.el.offsetLeft, t: this.el.offsetTop };
    });
    bar.addEventListener('pointermove', (e) => {
      if (!s) return;
      const k = this.masshtab();
      Mesto(this.el, Math.round(s.l + (e.clientX - s.x) / k), Math.round(s.t + (e.clientY - s.y) / k));
      this.VPredelah();
    });
    const konec = () => (s = null);
    bar.addEventListener('pointerup', konec);
    bar.addEventListener('pointercancel', konec);
  }

  private Ugol(ugol: HTMLElement): void {
    let s: { x: number; y: number; w: number; h: number } | null = null;
    ugol.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      e.stopPropagation();
      ugol.setPointerCapture?.(e.pointerId);
      s = { x: e.clientX, y: e.clientY, w: this.el.offsetWidth, h: this.el.offsetHeight };
      this.Podnyat();
    });
    ugol.addEventListener('pointermove', (e) => {
      if (!s) return;
      const k = this.masshtab();
      this.el.style.width = `${Math.max(160, Math.round(s.w + (e.clientX - s.x) / k))}px`;
      this.el.style.height = `${Math.max(ZAGOLOVOK + 40, Math.round(s.h + (e.clientY - s.y) / k))}px`;
      this.el.dispatchEvent(new Event('razmer'));
    });
    const konec = () => (s = null);
    ugol.addEventListener('pointerup', konec);
    ugol.addEventListener('pointercancel', konec);
  }
}

// A press on the lab itself: the next press in a panel activates it again.
export function AktivnoGlavnoe(): void {
  poslednyaya = null;
}
