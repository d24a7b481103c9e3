// The task window "Задание" (the task file's text and the given-value line) and the hint window
// "Подсказка" (the colour legend of the vector diagrams).

import { GlavnoeOkno } from './okno';
import { N } from './yadro';
import { Panel } from './paneli';
import { El, Mesto, Metka, Pokazat, Shrift } from './vidzhety';
import { Teksty } from './teksty';

// The core's task window (WebLab.OknoZadaniya): the design places [x, y, w, h] of the window, its text
// box and its given-value line; the layout of the lab's theme and task (null: the window keeps its
// own) and the given-value line.
interface Okno {
  okno: number[];
  zadRE: number[];
  lab1: number[];
  razmetka: { visota: number; visotaRE: number; lab1Top: number } | null;
  dano: string;
}

export class OknoZadaniya {
  readonly panel: Panel;
  readonly zadRE: HTMLDivElement;
  readonly lab1: HTMLDivElement;
  private dizain: Okno;
  private visota: number;
  private visotaRE: number;
  private lab1Top: number;
  private zagruzka = 0;

  constructor(private okno: GlavnoeOkno, roditel: HTMLElement, private teksty: Teksty) {
    this.dizain = this.Okno();
    const [, , , h] = this.dizain.okno, [, , , hRE] = this.dizain.zadRE, [x1, y1] = this.dizain.lab1;
    this.visota = h;
    this.visotaRE = hRE;
    this.lab1Top = y1;
    this.panel = new Panel(roditel, 'Задание', () => okno.Masshtab(), {
      razmer: true,
      naAktivaciyu: () => void this.ZagruzkaZad(),
    });
    this.panel.el.classList.add('zadanie');
    this.zadRE = El('div', 'zadre', this.panel.telo);
    this.zadRE.setAttribute('aria-label', 'Текст задания');
    this.zadRE.tabIndex = 0;
    this.lab1 = Metka(this.panel.telo, '', x1, y1, 16, true);
    this.lab1.hidden = true;
    this.RazmestitKakMenu();
    this.panel.el.addEventListener('razmer', () => this.Razlozhit());
  }

  private Okno(): Okno {
    return JSON.parse(this.okno.laba.OknoZadaniya());
  }

  private RazmestitKakMenu(): void {
    const [x, y, w, h] = this.dizain.okno;
    this.panel.Razmestit(x, y, w, h);
  }

  // The menu item places the window anew; the header button only shows it.
  PokazatZadanie(razmestit: boolean): Promise<void> {
    this.SinhrZagolovok();
    if (razmestit) this.RazmestitKakMenu();
    this.panel.Pokazat();
    return this.ZagruzkaZad();
  }

  SinhrZagolovok(): void {
    this.panel.UstanovitZagolovok(this.okno.laba.FZadanCaption());
  }

  // The layout's sizes are those of the window with its title bar: the bar takes its room from
  // below the given-value line, the text box keeps its height. A window resized by the student
  // gives or takes from the text box, and the given-value line follows; neither leaves the inside.
  private Razlozhit(): void {
    if (!this.panel.Vidna()) return; // laid out when shown: a hidden window has no size
    const m = this.panel.Mesto(), t = this.panel.telo;
    const [, , w] = this.dizain.okno, [, , wRE] = this.dizain.zadRE;
    const dw = m.w - w, dh = m.h - this.visota;
    Mesto(this.zadRE, 0, 0, Math.min(Math.max(100, wRE + dw), t.clientWidth),
      Math.min(Math.max(40, this.visotaRE + dh), t.clientHeight));
    if (this.lab1Top > 0) {
      const niz = Math.max(0, t.clientHeight - this.lab1.offsetHeight);
      Mesto(this.lab1, this.dizain.lab1[0], Math.min(Math.max(0, this.lab1Top + dh), niz));
    }
  }

  async ZagruzkaZad(): Promise<void> {
    const tema = this.okno.Tema();
    const o = this.Okno();
    this.lab1.hidden = true;
    // The line is set before the load, so that it shows even when the file is missing.
    this.lab1.textContent = o.dano;
    this.lab1.style.font = Shrift(16, true);
    if (o.razmetka) {
      this.visota = o.razmetka.visota;
      this.visotaRE = o.razmetka.visotaRE;
      this.lab1Top = o.razmetka.lab1Top;
      const m = this.panel.Mesto();
      this.panel.Razmestit(m.x, m.y, this.dizain.okno[2], o.razmetka.visota);
      Pokazat(this.lab1, this.lab1Top > 0);
    }
    this.Razlozhit();
    if (!tema) return;
    // The file's text; the newest load wins when the student clicks through tasks quickly.
    const n = ++this.zagruzka;
    const r = await this.Prochitat();
    if (n !== this.zagruzka) return;
    if (r.html === undefined) {
      this.PokazatOshibku(r.oshibka ?? '');
      return;
    }
    this.zadRE.classList.remove('oshibka');
    this.zadRE.innerHTML = r.html; // the core's writer escapes every text: nothing of the file is markup
    this.zadRE.scrollTop = 0;
  }

  // The lab's task file as HTML by the core's reader, or why it could not be read.
  private async Prochitat(): Promise<{ html?: string; oshibka?: string }> {
    const tema = this.okno.Tema();
    if (!tema) return { oshibka: '' };
    const imya = `Zadan/${tema.imya}Zad${this.okno.Chislo(N.NomZad)}.txt`;
    const r = await this.teksty.Baity(imya);
    if (r.oshibka !== undefined) return { oshibka: `Не удаётся открыть файл «${imya}»: ${r.oshibka}.` };
    const html = this.okno.laba.ZadanieHtml(r.baity as Uint8Array);
    if (html.startsWith('\u0000')) return { oshibka: `Не удаётся прочитать файл «${imya}»: ${html.slice(1)}` };
    return { html };
  }

  // The task text for the report: its HTML and plain text, or why it could not be read.
  async TekstDlyaOtcheta(): Promise<{ html?: string; tekst?: string; oshibka?: string }> {
    const r = await this.Prochitat();
    if (r.html === undefined) return r;
    const d = document.createElement('div');
    d.innerHTML = r.html;
    return { html: r.html, tekst: d.textContent ?? '' };
  }

  private PokazatOshibku(tekst: string): void {
    this.zadRE.classList.add('oshibka');
    this.zadRE.textContent = tekst;
  }
}

// ---- The hint window.

// A legend row: the colour's index in the core's table and the text.
type Stroka = { cvet: number; tekst: string };
const VERH = [8, 40, 72, 104, 136, 168];

export class OknoPodskazki {
  readonly panel: Panel;
  private kvadraty: HTMLDivElement[] = [];
  private stroki: HTMLDivElement[] = [];

  private legendy: Stroka[][];

  constructor(private okno: GlavnoeOkno, roditel: HTMLElement, private cveta: { rgb: string; nazvanie: string }[],
    legendy: string) {
    this.legendy = JSON.parse(legendy);
    this.panel = new Panel(roditel, 'Подсказка', () => okno.Masshtab(), {
      razmer: true,
      naAktivaciyu: () => this.PodskTeksty(),
    });
    this.panel.el.classList.add('podskazka');
    for (let i = 0; i < 6; ++i) {
      const k = El('div', 'kvadrat', this.panel.telo);
      Mesto(k, 8, VERH[i], 25, 25);
      k.setAttribute('role', 'img');
      const l = Metka(this.panel.telo, '', 40, VERH[i], 16, false);
      l.classList.add('perenos');
      this.kvadraty.push(k);
      this.stroki.push(l);
    }
    // The design content: the three-phase rows, and a hidden sixth row.
    this.Zapisat(this.Trehfaz());
    this.Cvet(5, this.legendy[2][5].cvet);
    this.stroki[5].textContent = this.legendy[2][5].tekst;
    this.kvadraty[5].hidden = this.stroki[5].hidden = true;
    this.panel.Razmestit(416, 457, 500, 232);
    this.panel.el.addEventListener('razmer', () => this.Razlozhit());
  }

  private Cvet(i: number, c: number): void {
    this.kvadraty[i].style.background = this.cveta[c]?.rgb ?? '#fff';
    // The colour is said, not only shown.
    this.kvadraty[i].setAttribute('aria-label', `Цвет: ${this.cveta[c]?.nazvanie ?? ''}`);
  }

  private Trehfaz(): Stroka[] {
    return this.legendy[4];
  }

  private Zapisat(s: Stroka[]): void {
    s.forEach((r, i) => {
      if (i < 5) this.Cvet(i, r.cvet);
      this.stroki[i].textContent = r.tekst;
    });
    this.Razlozhit();
  }

  private Razlozhit(): void {
    const w = Math.max(100, this.panel.Mesto().w - 48);
    for (const l of this.stroki) l.style.width = `${w}px`;
  }

  // The "Подсказка" commands: nothing in "POST".
  Otkryt(): void {
    const tema = this.okno.Tema();
    if (tema?.imya === 'POST') return;
    this.panel.Razmestit(510, 540, 500, 200);
    this.panel.Pokazat();
    this.PodskTeksty();
  }

  PodskTeksty(): void {
    const tema = this.okno.Tema();
    const i = tema ? this.okno.temy.indexOf(tema) : -1;
    const l = i >= 0 ? this.legendy[i] : null;
    if (l && l.length > 0) this.Zapisat(l);
    if (tema?.trehfaz) {
      this.Zapisat(this.Trehfaz());
      this.kvadraty[5].hidden = this.stroki[5].hidden = true;
      return;
    }
    this.kvadraty[5].hidden = this.stroki[5].hidden = false;
    const m = this.panel.Mesto();
    this.panel.Razmestit(m.x, 510, m.w, 232);
  }
}
