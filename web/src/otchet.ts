// The report window "Отчёт": the answers typed and checked by the core, surname and group kept in
// the browser, the report printed (or saved as PDF by the browser's print), the picture saved.

import { GlavnoeOkno, SHIRINA_OKNA, VYSOTA_OKNA } from './okno';
import { Panel } from './paneli';
import { El, Knopka } from './vidzhety';
import { N, Soedinit } from './yadro';
import { FailRisunka } from './risunok';

interface Velichina {
  imya: string;
  podpis: string;
  osn: string;
  indeks: string;
  edinica: string;
  znachenie: number | null;
}

interface Ryad {
  pole: HTMLInputElement;
  otmetka: HTMLSpanElement;
}

export interface Pechat {
  // The report's HTML for the page printed, from the core's content of the report.
  Html(familiya: string, gruppa: string, otvety: string[]): Promise<string>;
}

export class OknoOtcheta {
  readonly panel: Panel;
  readonly familiya: HTMLInputElement;
  readonly gruppa: HTMLInputElement;
  readonly stroka: HTMLDivElement;
  readonly knopki: HTMLButtonElement[];
  private setka: HTMLDivElement;
  private velichiny: Velichina[] = [];
  private ryady: Ryad[] = [];
  private klyuch = '';
  private znacheniya: (number | null)[] = [];
  private vvedennoe = new Map<string, { teksty: string[]; znacheniya: (number | null)[] }>();
  private laba = false;
  private nesohraneno = false; // answers typed since the last report printed
  pechat: Pechat | null = null;
  naProverku: ((verno: number, iz: number) => void) | null = null; // the count of every check

  constructor(private okno: GlavnoeOkno, roditel: HTMLElement) {
    this.panel = new Panel(roditel, 'Отчёт', () => okno.Masshtab(), { razmer: true });
    this.panel.el.classList.add('otchet');
    const t = this.panel.telo;
    const verh = El('div', 'otchet-verh', t);
    const polе = (podpis: string, klyuch: string, id: string) => {
      const l = El('label', '', verh);
      l.textContent = podpis;
      l.htmlFor = id;
      const i = El('input', '', verh);
      i.id = id;
      i.type = 'text';
      i.autocomplete = 'off';
      try {
        i.value = localStorage.getItem(klyuch) ?? '';
      } catch {
        // no storage: the fields start empty
      }
      i.addEventListener('input', () => {
        try {
          localStorage.setItem(klyuch, i.value);
        } catch {
          // kept for this page only
        }
      });
      return i;
    };
    this.familiya = polе('Фамилия', 'elektr.otchet.familiya', 'FamiliyaED');
    this.gruppa = polе('Группа', 'elektr.otchet.gruppa', 'GruppaED');
    this.stroka = El('div', 'otchet-stroka', t);
    this.stroka.setAttribute('role', 'status');
    this.setka = El('div', 'otchet-setka', t);
    const niz = El('div', 'otchet-niz', t);
    const knopka = (tekst: string, f: () => void) => {
      const b = Knopka(niz, tekst, 0, 0, 0, 0, 14, false, f);
      b.style.cssText += ';position:static;width:auto;height:auto';
      return b;
    };
    this.knopki = [
      knopka('Проверить', () => this.ProveritClick()),
      knopka('Печать или PDF…', () => void this.PechatClick()),
      knopka('Рисунок PNG…', () => void this.RisunokClick('png')),
      knopka('Рисунок SVG…', () => void this.RisunokClick('svg')),
    ];
    this.panel.el.addEventListener('razmer', () => this.Razlozhit());
  }

  // "Отчёт": placed (once shown, where it was), shown and filled for the lab on the screen.
  Otkryt(): void {
    this.Obnovit();
    if (!this.panel.Vidna()) {
      const m = this.Mesto();
      this.panel.Razmestit(m.x, m.y, m.w, m.h);
    }
    this.panel.Pokazat();
    (this.ryady[0]?.pole ?? this.familiya).focus();
  }

  // Below the lab when the page has room there, right of the reader's place when it is wide
  // enough, otherwise over the vector diagrams, under the header and above the panels.
  private Mesto(): { x: number; y: number; w: number; h: number } {
    const k = this.okno.Masshtab();
    const niz = window.innerHeight / k - VYSOTA_OKNA;
    if (niz >= 260) return { x: 0, y: VYSOTA_OKNA, w: SHIRINA_OKNA, h: Math.min(niz, 420) };
    const sprava = window.innerWidth / k - SHIRINA_OKNA - 900;
    if (sprava >= 480) return { x: SHIRINA_OKNA + 900, y: 0, w: Math.min(sprava, 640), h: VYSOTA_OKNA };
    return { x: 1017 - 520, y: 50, w: 520, h: 460 };
  }

  Vidno(): boolean {
    return this.panel.Vidna();
  }

  // Follows the lab: a new theme or task gives new fields, changed values clear the marks.
  Obnovit(): void {
    const laba = this.okno.LabIdet();
    const nov: Velichina[] = laba ? JSON.parse(this.okno.laba.Velichiny()) : [];
    const klyuch = (laba ? '+' : '-') + nov.map((q) => ' ' + q.imya).join('');
    const znach = nov.map((q) => q.znachenie);
    const teZhe = (a: (number | null)[], b: (number | null)[]) => a.length === b.length && a.every((x, i) => x === b[i]);
    if (klyuch === this.klyuch) {
      this.velichiny = nov;
      if (teZhe(znach, this.znacheniya)) return;
      this.znacheniya = znach;
      for (const r of this.ryady) this.Otmetka(r, '', '');
      const sl = this.okno.slova;
      this.stroka.textContent = this.ryady.some((r) => r.pole.value !== '') ? sl.izmenilis : sl.vvedite;
      return;
    }
    // Another list of quantities: what was typed for this one waits for its return.
    if (this.ryady.length > 0)
      this.vvedennoe.set(this.klyuch, { teksty: this.ryady.map((r) => r.pole.value), znacheniya: this.znacheniya });
    this.velichiny = nov;
    this.klyuch = klyuch;
    this.laba = laba;
    this.znacheniya = znach;
    this.Perestroit();
    let izmenilis = false;
    const v = this.vvedennoe.get(klyuch);
    if (v) {
      let vvedeno = false;
      v.teksty.forEach((t, i) => {
        if (this.ryady[i]) this.ryady[i].pole.value = t;
        vvedeno = vvedeno || t !== '';
      });
      izmenilis = vvedeno && !teZhe(v.znacheniya, znach);
    }
    let vosstanovleno = '';
    if (!v && laba) vosstanovleno = this.Vosstanovit();
    for (const b of this.knopki) b.disabled = !laba;
    this.setka.hidden = !laba;
    const sl = this.okno.slova;
    this.stroka.textContent = !laba ? sl.nachnite : vosstanovleno || (izmenilis ? sl.izmenilis : sl.vvedite);
  }

  private Perestroit(): void {
    this.setka.replaceChildren();
    this.ryady = [];
    for (const q of this.velichiny) {
      const podpis = El('label', 'otchet-podpis', this.setka);
      podpis.append(q.osn);
      if (q.indeks) El('sub', '', podpis).textContent = q.indeks;
      podpis.append(' =');
      const pole = El('input', 'otchet-pole', this.setka);
      pole.type = 'text';
      pole.inputMode = 'decimal';
      pole.autocomplete = 'off';
      pole.id = `Otvet_${q.imya}`;
      pole.dataset.imya = q.imya;
      podpis.htmlFor = pole.id;
      El('span', 'otchet-edinica', this.setka).textContent = q.edinica;
      const otmetka = El('span', 'otchet-otmetka', this.setka);
      otmetka.id = `Otmetka_${q.imya}`;
      otmetka.setAttribute('aria-live', 'polite');
      const r = { pole, otmetka };
      // A corrected answer loses the mark of the old one and is kept at once; Enter checks.
      pole.addEventListener('input', () => {
        this.Otmetka(r, '', '');
        this.nesohraneno = true;
        this.Zapomnit();
      });
      pole.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') {
          e.preventDefault();
          this.ProveritClick();
        }
      });
      this.ryady.push(r);
    }
    this.Razlozhit();
  }

  // One to three columns of rows, as the window's width allows, filled top to bottom.
  private Razlozhit(): void {
    const w = this.panel.Mesto().w;
    const kolonok = Math.max(1, Math.min(3, Math.floor((w - 24) / 320)));
    this.setka.style.setProperty('--kolonok', String(kolonok));
    const vRyadu = Math.ceil(this.ryady.length / kolonok) || 1;
    const yacheiki = Array.from(this.setka.children) as HTMLElement[];
    yacheiki.forEach((e, j) => {
      const i = Math.floor(j / 4), k = Math.floor(i / vRyadu);
      e.style.gridRow = String((i % vRyadu) + 1);
      e.style.gridColumn = String(4 * k + (j % 4) + 1);
    });
  }

  private Otmetka(r: Ryad, tekst: string, verdikt: string): void {
    r.otmetka.textContent = tekst;
    r.otmetka.style.color = this.okno.slova.cvetaVerdiktov[verdikt] ?? this.okno.slova.cvetaVerdiktov['нет ответа'];
  }

  // The answers of each lab (theme, variant, task) kept in the browser as they are typed, so that
  // a closed or reloaded page loses nothing; a report printed forgets them.
  private KlyuchLaby(): string {
    return `elektr.otvety.${this.okno.Tema()?.imya ?? ''}-${this.okno.Chislo(N.NomWar)}-${this.okno.Chislo(N.NomZad)}`;
  }
  private Zapomnit(): void {
    const polya: Record<string, string> = {};
    this.ryady.forEach((r, i) => {
      if (r.pole.value !== '') polya[this.velichiny[i].imya] = r.pole.value;
    });
    try {
      if (Object.keys(polya).length === 0) localStorage.removeItem(this.KlyuchLaby());
      else localStorage.setItem(this.KlyuchLaby(), JSON.stringify({ vremya: Date.now(), polya }));
    } catch {
      // no storage here: kept in the page only
    }
  }
  private Vosstanovit(): string {
    let kept: { vremya?: number; polya?: Record<string, unknown> } | null = null;
    try {
      kept = JSON.parse(localStorage.getItem(this.KlyuchLaby()) ?? 'null');
    } catch {
      return '';
    }
    if (!kept || typeof kept.polya !== 'object' || kept.polya === null) return '';
    let est = false;
    this.ryady.forEach((r, i) => {
      const t = (kept?.polya as Record<string, unknown>)[this.velichiny[i].imya];
      if (typeof t === 'string' && t !== '') {
        r.pole.value = t;
        est = true;
      }
    });
    if (!est) return '';
    this.nesohraneno = true;
    const d = typeof kept.vremya === 'number' ? new Date(kept.vremya) : null;
    if (!d || Number.isNaN(d.getTime())) return this.okno.slova.vosstanovlenyRanshe;
    const dd = (n: number) => String(n).padStart(2, '0');
    const moment = `${dd(d.getDate())}.${dd(d.getMonth() + 1)}.${d.getFullYear()} ${dd(d.getHours())}:${dd(d.getMinutes())}`;
    return `${this.okno.slova.vosstanovleny} ${moment}.`;
  }
  // Whether answers were typed that no report has carried yet (the page asks before it closes).
  Nesohraneno(): boolean {
    return this.nesohraneno && this.ryady.some((r) => r.pole.value !== '');
  }

  // The texts typed, in the order of the quantities.
  Teksty(): string[] {
    return this.ryady.map((r) => r.pole.value);
  }
  // Sets the fields (a state given back), or only those with a text (the address's answers).
  UstanovitTeksty(t: string[], tolkoDannye = false): void {
    this.Obnovit();
    t.forEach((s, i) => {
      if (this.ryady[i] && (s !== '' || !tolkoDannye)) this.ryady[i].pole.value = s;
    });
  }

  ProveritClick(): void {
    this.Obnovit();
    if (!this.laba) return;
    const r = JSON.parse(this.okno.laba.Proverit(Soedinit(this.Teksty())));
    r.ocenki.forEach((o: { verdikt: string; tekst: string }, i: number) => {
      if (this.ryady[i]) this.Otmetka(this.ryady[i], o.tekst, o.verdikt);
    });
    this.stroka.textContent = `верно ${r.verno} из ${r.iz}`;
    this.naProverku?.(r.verno, r.iz);
  }

  // The report goes to the browser's print: a printer, or "Save as PDF".
  async PechatClick(): Promise<void> {
    this.ProveritClick();
    if (!this.laba || !this.pechat) return;
    const list = document.getElementById('pechat') ?? El('div', 'list', document.body);
    list.id = 'pechat';
    delete list.dataset.gotovo;
    list.innerHTML = await this.pechat.Html(this.familiya.value, this.gruppa.value, this.Teksty());
    list.dataset.gotovo = '1';
    window.print();
    this.nesohraneno = false;
    try {
      localStorage.removeItem(this.KlyuchLaby());
    } catch {
      // nothing was kept
    }
  }

  async RisunokClick(vid: 'png' | 'svg'): Promise<void> {
    this.Obnovit();
    if (!this.laba) return;
    const tema = this.okno.Tema();
    const imya = `Рисунок ${tema?.imya ?? ''} вариант ${this.okno.Chislo(N.NomWar)}.${vid}`;
    const blob = await FailRisunka(this.okno, vid);
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = imya;
    document.body.appendChild(a);
    a.click();
    a.remove();
    window.setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
}
