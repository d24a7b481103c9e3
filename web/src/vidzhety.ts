// The controls of the page's windows at the desktop's places: labels, buttons, group boxes, scroll
// bars, arrow controls, spin edits, menus. Coordinates are the desktop's, in design pixels.

import { SHRIFT } from './holst';

export function El<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  klass: string,
  roditel: HTMLElement | null,
): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  if (klass) e.className = klass;
  if (roditel) roditel.appendChild(e);
  return e;
}

export function Mesto(e: HTMLElement, x: number, y: number, w?: number, h?: number): void {
  e.style.left = `${x}px`;
  e.style.top = `${y}px`;
  if (w !== undefined) e.style.width = `${w}px`;
  if (h !== undefined) e.style.height = `${h}px`;
}

export function Shrift(px: number, bold: boolean, italic = false): string {
  return `${italic ? 'italic ' : ''}${bold ? 'bold ' : ''}${px}px ${SHRIFT}`;
}

export function Pokazat(e: HTMLElement, vidno: boolean): void {
  e.hidden = !vidno;
}

// Text widths in the page's fonts, for the layout rules the desktop computes from font metrics.
const izmeritel = document.createElement('canvas').getContext('2d') as CanvasRenderingContext2D;
export function Shirina(tekst: string, shrift: string, probel = 0): number {
  izmeritel.font = shrift;
  let w = izmeritel.measureText(tekst).width;
  if (probel) for (const ch of tekst) if (ch === ' ') w += probel;
  return w;
}

// A font's pixel size shrunk a pixel at a time, down to three quarters, until the text fits.
export function VmestitRazmer(tekst: string, px: number, bold: boolean, shirina: number, italic = false): number {
  for (let p = px; p >= Math.ceil((px * 3) / 4) && p > 0; --p) {
    if (Shirina(tekst, Shrift(p, bold, italic)) <= shirina) return p;
  }
  return Math.ceil((px * 3) / 4);
}

export function Metka(roditel: HTMLElement, tekst: string, x: number, y: number, px: number, bold: boolean,
  cvet = '', italic = false): HTMLDivElement {
  const l = El('div', 'metka', roditel);
  l.textContent = tekst;
  l.style.font = Shrift(px, bold, italic);
  if (cvet) l.style.color = cvet;
  Mesto(l, x, y);
  return l;
}

export function Knopka(roditel: HTMLElement, tekst: string, x: number, y: number, w: number, h: number, px: number,
  bold: boolean, naClick: () => void): HTMLButtonElement {
  const b = El('button', 'knopka', roditel);
  b.type = 'button';
  b.textContent = tekst;
  b.style.font = Shrift(px, bold);
  Mesto(b, x, y, w, h);
  b.addEventListener('click', (e) => {
    e.stopPropagation();
    naClick();
  });
  return b;
}

export interface Gruppa {
  ramka: HTMLDivElement;
  zagolovok: HTMLDivElement;
}

// A group box: the title above a sunken frame, children placed from the box's top-left.
export function Gruppa(roditel: HTMLElement, tekst: string, x: number, y: number, w: number, h: number,
  cvet: string): Gruppa {
  const ramka = El('div', 'gruppa', roditel);
  Mesto(ramka, x, y, w, h);
  const zagolovok = El('div', 'gruppa-zagolovok', ramka);
  zagolovok.textContent = tekst;
  zagolovok.style.font = Shrift(16, true);
  zagolovok.style.color = cvet;
  El('div', 'gruppa-ramka', ramka);
  return { ramka, zagolovok };
}

// Calls `deistvie` at once and then, while held, after 400 ms every 60 ms, as the desktop's
// arrow buttons repeat.
export function Povtor(knopka: HTMLElement, deistvie: () => void): void {
  let zaderzhka = 0, interval = 0;
  const stop = () => {
    window.clearTimeout(zaderzhka);
    window.clearInterval(interval);
    zaderzhka = interval = 0;
  };
  knopka.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    e.stopPropagation();
    knopka.setPointerCapture?.(e.pointerId);
    stop();
    deistvie();
    zaderzhka = window.setTimeout(() => {
      interval = window.setInterval(deistvie, 60);
    }, 400);
  });
  for (const t of ['pointerup', 'pointercancel', 'lostpointercapture']) knopka.addEventListener(t, stop);
  knopka.addEventListener('click', (e) => e.stopPropagation());
}

// Two stacked arrow buttons; Up, Down and Space when focused.
export function Strelki(roditel: HTMLElement, x: number, y: number, w: number, h: number, imya: string,
  shag: (up: boolean) => void, perekluchit?: () => void): HTMLDivElement {
  const d = El('div', 'strelki', roditel);
  Mesto(d, x, y, w, h);
  d.tabIndex = 0;
  d.setAttribute('role', 'spinbutton');
  d.setAttribute('aria-label', imya);
  const verh = El('div', 'strelka verh', d);
  const niz = El('div', 'strelka niz', d);
  verh.setAttribute('aria-label', 'Больше');
  niz.setAttribute('aria-label', 'Меньше');
  Povtor(verh, () => shag(true));
  Povtor(niz, () => shag(false));
  d.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === 'ArrowUp') shag(true);
    else if (e.key === 'ArrowDown') shag(false);
    else if (e.key === ' ' && perekluchit) {
      if (!e.repeat) perekluchit();
    } else return;
    e.preventDefault();
    e.stopPropagation();
  });
  return d;
}

// A spin edit that cannot be typed into: its arrows and the keyboard's change the value.
export class SpinEdit {
  readonly el: HTMLDivElement;
  private pole: HTMLDivElement;
  private znachenie: number;
  constructor(roditel: HTMLElement, x: number, y: number, w: number, h: number, public min: number,
    public max: number, znachenie: number, px: number, imya: string) {
    this.el = El('div', 'spin', roditel);
    Mesto(this.el, x, y, w, h);
    this.el.tabIndex = 0;
    this.el.setAttribute('role', 'spinbutton');
    this.el.setAttribute('aria-label', imya);
    this.pole = El('div', 'spin-pole', this.el);
    this.pole.style.font = Shrift(px, false);
    const strelki = El('div', 'spin-strelki', this.el);
    const verh = El('div', 'strelka verh', strelki);
    const niz = El('div', 'strelka niz', strelki);
    Povtor(verh, () => this.Shag(1));
    Povtor(niz, () => this.Shag(-1));
    this.el.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowUp') this.Shag(1);
      else if (e.key === 'ArrowDown') this.Shag(-1);
      else if (e.key === 'PageUp') this.Shag(10);
      else if (e.key === 'PageDown') this.Shag(-10);
      else return;
      e.preventDefault();
    });
    this.znachenie = znachenie;
    this.Ustanovit(znachenie);
  }
  Znachenie(): number {
    return this.znachenie;
  }
  Ustanovit(v: number): void {
    this.znachenie = Math.min(this.max, Math.max(this.min, v));
    this.pole.textContent = String(this.znachenie);
    this.el.setAttribute('aria-valuenow', String(this.znachenie));
    this.el.setAttribute('aria-valuemin', String(this.min));
    this.el.setAttribute('aria-valuemax', String(this.max));
  }
  private Shag(d: number): void {
    this.Ustanovit(this.znachenie + d);
  }
}

// A scroll bar with arrows, a track and a thumb; each change of its position is reported once.
export class Polzunok {
  readonly el: HTMLDivElement;
  private polosa: HTMLDivElement;
  private begunok: HTMLDivElement;
  private pozicia: number;
  constructor(roditel: HTMLElement, private gorizontalnyi: boolean, x: number, y: number, w: number, h: number,
    private min: number, private max: number, pozicia: number, imya: string,
    private izmenenie: (p: number) => void) {
    this.el = El('div', `polzunok ${gorizontalnyi ? 'gor' : 'vert'}`, roditel);
    Mesto(this.el, x, y, w, h);
    this.el.tabIndex = 0;
    this.el.setAttribute('role', 'scrollbar');
    this.el.setAttribute('aria-label', imya);
    this.el.setAttribute('aria-orientation', gorizontalnyi ? 'horizontal' : 'vertical');
    const nazad = El('div', `strelka ${gorizontalnyi ? 'levo' : 'verh'}`, this.el);
    this.polosa = El('div', 'polosa', this.el);
    const vpered = El('div', `strelka ${gorizontalnyi ? 'pravo' : 'niz'}`, this.el);
    this.begunok = El('div', 'begunok', this.polosa);
    Povtor(nazad, () => this.Sdvinut(-1));
    Povtor(vpered, () => this.Sdvinut(1));
    // A press on the track steps toward the pointer (the page step is 1), repeating while held.
    let k = 0;
    Povtor(this.polosa, () => {
      const v = this.PoTochke(k);
      if (v !== this.pozicia) this.Sdvinut(v > this.pozicia ? 1 : -1);
    });
    this.polosa.addEventListener('pointerdown', (e) => (k = gorizontalnyi ? e.offsetX : e.offsetY), true);
    this.polosa.addEventListener('pointermove', (e) => {
      if (e.target === this.polosa) k = gorizontalnyi ? e.offsetX : e.offsetY;
    });
    // The thumb follows the pointer.
    let tyanut = false, start = 0, startPoz = 0;
    this.begunok.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      e.stopPropagation();
      this.begunok.setPointerCapture?.(e.pointerId);
      tyanut = true;
      start = gorizontalnyi ? e.clientX : e.clientY;
      startPoz = this.pozicia;
    });
    this.begunok.addEventListener('pointermove', (e) => {
      if (!tyanut) return;
      const mashtab = this.polosa.getBoundingClientRect();
      const dlina = (gorizontalnyi ? mashtab.width : mashtab.height) - this.Tolshina() * this.Koef();
      const d = (gorizontalnyi ? e.clientX : e.clientY) - start;
      if (dlina > 0) this.Ustanovit(Math.round(startPoz + (d / dlina) * (this.max - this.min)), true);
    });
    for (const t of ['pointerup', 'pointercancel']) this.begunok.addEventListener(t, () => (tyanut = false));
    this.begunok.addEventListener('click', (e) => e.stopPropagation());
    this.el.addEventListener('keydown', (e) => {
      const nazadK = gorizontalnyi ? 'ArrowLeft' : 'ArrowUp', vperedK = gorizontalnyi ? 'ArrowRight' : 'ArrowDown';
      if (e.key === nazadK || e.key === 'PageUp') this.Sdvinut(-1);
      else if (e.key === vperedK || e.key === 'PageDown') this.Sdvinut(1);
      else if (e.key === 'Home') this.Ustanovit(this.min, true);
      else if (e.key === 'End') this.Ustanovit(this.max, true);
      else return;
      e.preventDefault();
      e.stopPropagation();
    });
    this.el.addEventListener('pointerdown', (e) => e.stopPropagation());
    this.el.addEventListener('click', (e) => e.stopPropagation());
    this.pozicia = pozicia;
    this.Pokazat();
  }
  Pozicia(): number {
    return this.pozicia;
  }
  // Sets the position; reports it when it changed and `soobshit` is set.
  Ustanovit(p: number, soobshit = false): void {
    p = Math.min(this.max, Math.max(this.min, p));
    if (p === this.pozicia) return;
    this.pozicia = p;
    this.Pokazat();
    if (soobshit) this.izmenenie(p);
  }
  private Sdvinut(d: number): void {
    this.Ustanovit(this.pozicia + d, true);
  }
  // The design pixels of the thumb and the scale of the screen to design pixels.
  private Tolshina(): number {
    return 17;
  }
  private Koef(): number {
    const r = this.el.getBoundingClientRect();
    const design = this.gorizontalnyi ? this.el.offsetWidth : this.el.offsetHeight;
    return design > 0 ? (this.gorizontalnyi ? r.width : r.height) / design : 1;
  }
  private PoTochke(k: number): number {
    const dlina = (this.gorizontalnyi ? this.polosa.offsetWidth : this.polosa.offsetHeight) - this.Tolshina();
    if (dlina <= 0) return this.pozicia;
    return Math.round(this.min + ((k - this.Tolshina() / 2) / dlina) * (this.max - this.min));
  }
  private Pokazat(): void {
    const dolya = this.max > this.min ? (this.pozicia - this.min) / (this.max - this.min) : 0;
    const t = this.Tolshina();
    this.begunok.style[this.gorizontalnyi ? 'left' : 'top'] = `calc(${dolya} * (100% - ${t}px))`;
    this.el.setAttribute('aria-valuenow', String(this.pozicia));
    this.el.setAttribute('aria-valuemin', String(this.min));
    this.el.setAttribute('aria-valuemax', String(this.max));
  }
}

// ---- Menus: a bar of top items with drop-down lists and submenus, and a popup list.

export interface Punkt {
  tekst: string;
  deistvie?: () => void;
  podmenu?: Punkt[];
  klavisha?: string; // shown beside the item
  el?: HTMLElement; // filled when the menu is made
}

let otkrytoe: HTMLElement | null = null; // the open list (top-level)
let zakryt: (() => void) | null = null;

export function ZakrytMenu(): void {
  if (zakryt) zakryt();
}

function Spisok(punkty: Punkt[], roditel: HTMLElement, naVybor: () => void): HTMLDivElement {
  const s = El('div', 'menu-spisok', roditel);
  s.setAttribute('role', 'menu');
  for (const p of punkty) {
    const e = El('div', 'menu-punkt', s);
    e.setAttribute('role', 'menuitem');
    e.tabIndex = -1;
    El('span', 'menu-tekst', e).textContent = p.tekst;
    if (p.klavisha) El('span', 'menu-klavisha', e).textContent = p.klavisha;
    p.el = e;
    if (p.podmenu) {
      e.classList.add('est-podmenu');
      e.setAttribute('aria-haspopup', 'true');
      const pod = Spisok(p.podmenu, e, naVybor);
      pod.classList.add('podmenu');
      const otkryt = () => {
        for (const sib of Array.from(s.querySelectorAll(':scope > .menu-punkt.otkryt')))
          if (sib !== e) sib.classList.remove('otkryt');
        e.classList.add('otkryt');
      };
      e.addEventListener('pointerenter', otkryt);
      e.addEventListener('click', (ev) => {
        ev.stopPropagation();
        otkryt();
      });
    } else {
      e.addEventListener('click', (ev) => {
        ev.stopPropagation();
        naVybor();
        p.deistvie?.();
      });
      e.addEventListener('pointerenter', () => {
        for (const sib of Array.from(s.querySelectorAll(':scope > .menu-punkt.otkryt'))) sib.classList.remove('otkryt');
      });
    }
  }
  // Up, Down, Right into a submenu, Left out of it, Enter to choose, Esc to close.
  s.addEventListener('keydown', (ev) => {
    const vidimye = Array.from(s.querySelectorAll<HTMLElement>(':scope > .menu-punkt')).filter((x) => !x.hidden);
    const i = vidimye.indexOf(document.activeElement as HTMLElement);
    if (ev.key === 'ArrowDown' || ev.key === 'ArrowUp') {
      const d = ev.key === 'ArrowDown' ? 1 : -1;
      vidimye[(i + d + vidimye.length) % vidimye.length]?.focus();
    } else if ((ev.key === 'ArrowRight' || ev.key === 'Enter' || ev.key === ' ') && i >= 0) {
      const pod = vidimye[i].querySelector<HTMLElement>(':scope > .menu-spisok');
      if (pod) {
        vidimye[i].classList.add('otkryt');
        Array.from(pod.querySelectorAll<HTMLElement>(':scope > .menu-punkt')).find((x) => !x.hidden)?.focus();
      } else if (ev.key !== 'ArrowRight') {
        vidimye[i].click();
      } else {
        return;
      }
    } else if (ev.key === 'ArrowLeft' && s.classList.contains('podmenu')) {
      const vladelec = s.parentElement as HTMLElement;
      vladelec.classList.remove('otkryt');
      vladelec.focus();
    } else if (ev.key === 'Escape') {
      if (s.classList.contains('podmenu')) {
        const vladelec = s.parentElement as HTMLElement;
        vladelec.classList.remove('otkryt');
        vladelec.focus();
      } else {
        ZakrytMenu();
      }
    } else {
      return;
    }
    ev.preventDefault();
    ev.stopPropagation();
  });
  return s;
}

function OtkrytSpisok(s: HTMLElement, vladelec: HTMLElement | null, sKlaviatury: boolean): void {
  ZakrytMenu();
  s.classList.add('otkryt');
  vladelec?.classList.add('otkryt');
  otkrytoe = s;
  const prezhnii = document.activeElement as HTMLElement | null;
  zakryt = () => {
    s.classList.remove('otkryt');
    vladelec?.classList.remove('otkryt');
    for (const o of Array.from(s.querySelectorAll('.otkryt'))) o.classList.remove('otkryt');
    if (otkrytoe === s) otkrytoe = null;
    zakryt = null;
    if (prezhnii && s.contains(document.activeElement)) prezhnii.focus?.();
  };
  if (sKlaviatury)
    Array.from(s.querySelectorAll<HTMLElement>(':scope > .menu-punkt')).find((x) => !x.hidden)?.focus();
}

document.addEventListener('pointerdown', (e) => {
  if (otkrytoe && !otkrytoe.contains(e.target as Node) && !(e.target as HTMLElement).closest?.('.menu-verh')) ZakrytMenu();
}, true);

export interface Verh {
  tekst: string;
  deistvie?: () => void; // a top item without a list
  punkty?: Punkt[];
  el?: HTMLElement;
}

// The menu bar: a top item opens its list on a click, and the list under the pointer follows
// while one is open.
export function MenuBar(roditel: HTMLElement, verhi: Verh[]): HTMLDivElement {
  const bar = El('div', 'menu-bar', roditel);
  bar.setAttribute('role', 'menubar');
  for (const v of verhi) {
    const e = El('div', 'menu-verh', bar);
    e.setAttribute('role', 'menuitem');
    e.tabIndex = 0;
    El('span', '', e).textContent = v.tekst;
    v.el = e;
    let spisok: HTMLDivElement | null = null;
    if (v.punkty) {
      e.setAttribute('aria-haspopup', 'true');
      spisok = Spisok(v.punkty, e, ZakrytMenu);
    }
    const otkryt = (sKlaviatury: boolean) => {
      if (spisok) OtkrytSpisok(spisok, e, sKlaviatury);
      else {
        ZakrytMenu();
        v.deistvie?.();
      }
    };
    e.addEventListener('click', (ev) => {
      ev.stopPropagation();
      if (spisok && spisok.classList.contains('otkryt')) ZakrytMenu();
      else if (ev.target === e || (ev.target as HTMLElement).parentElement === e) otkryt(false);
    });
    e.addEventListener('pointerenter', () => {
      if (otkrytoe && otkrytoe !== spisok && otkrytoe.parentElement?.classList.contains('menu-verh') && spisok)
        OtkrytSpisok(spisok, e, false);
    });
    e.addEventListener('keydown', (ev) => {
      if (ev.target !== e) return;
      if (ev.key === 'Enter' || ev.key === ' ' || ev.key === 'ArrowDown') otkryt(true);
      else if (ev.key === 'ArrowRight' || ev.key === 'ArrowLeft') {
        const vse = Array.from(bar.querySelectorAll<HTMLElement>('.menu-verh')).filter((x) => !x.hidden);
        const i = vse.indexOf(e);
        vse[(i + (ev.key === 'ArrowRight' ? 1 : -1) + vse.length) % vse.length]?.focus();
      } else return;
      ev.preventDefault();
    });
  }
  return bar;
}

// A popup list at a point of `roditel` (design pixels).
export function PopupMenu(roditel: HTMLElement, punkty: Punkt[]): (x: number, y: number, sKlaviatury: boolean) => void {
  const s = Spisok(punkty, roditel, ZakrytMenu);
  s.classList.add('popup');
  return (x, y, sKlaviatury) => {
    Mesto(s, x, y);
    OtkrytSpisok(s, null, sKlaviatury);
  };
}
