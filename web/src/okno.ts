// The main window of the lab in the page: header, picture, panels, arrow rows, scroll bars, menus,
// all at the desktop's places, synced from the core's view state after every handler.

import { Holst, OKNO } from './holst';
import { N, Slova, Soedinit, WebLab, Yadro } from './yadro';
import {
  El, Gruppa, Knopka, Mesto, Metka, MenuBar, Pokazat, Polzunok, PopupMenu, Punkt, Shirina, Shrift, Strelki, Verh,
  VmestitRazmer, ZakrytMenu,
} from './vidzhety';
import { AktivnoGlavnoe, MENU } from './paneli';

export const SHIRINA_OKNA = 1026;
export const VYSOTA_OKNA = 740;
export { MENU }; // the menu bar's height: the client area starts below it
export const MAROON = '#800000';

export interface SvedeniyaTemy {
  imya: string;
  zagolovok: string;
  knopka: string;
  zadanii: number;
  zadanieDialoga: number;
  trehfaz: boolean;
}

// What the main window asks of the other windows of the page.
export interface Okna {
  VybratVariant(): Promise<void>; // the variant dialog, modal; the lab starts when it closes
  VybratZadanie(): Promise<{ ok: boolean; value: number }>; // the task number dialog
  PokazatZadanie(razmestit: boolean): void;
  ZakrytZadanie(): void;
  ObnovitZadanie(): void; // the caption followed
  OtkrytPodskazku(): void;
  PodskTeksty(): void;
  Teoriya(chto: 'kratko' | 'polnee' | 'pomosch'): void;
  OtkrytOtchet(): void;
  PosleDorogi(): void; // the report follows the lab
}

// The subscripts' design places and pixel size, and the rows they belong to.
const RAZRYADKA = 2.5; // the word spacing the panels' captions are padded for
const INDEKS = 11;

interface Stroka {
  row: HTMLElement;
  rowName: string;
  x: number;
  subs: { el: HTMLElement; name: string; x: number; y: number }[];
  predel: number;
  razlozheno: string;
}

// Index of the first letter of the k-th symbol (a word starting with a letter), -1 when fewer.
function Simvol(t: string, k: number): number {
  let seen = 0;
  const ch = Array.from(t);
  let idx = 0;
  for (let i = 0; i < ch.length; ++i) {
    const start = /\p{L}/u.test(ch[i]) && (i === 0 || ch[i - 1] === ' ');
    if (start && ++seen === k) return idx;
    idx += ch[i].length;
  }
  return -1;
}

// Whether the last of the student's actions was a key (the focus frames follow it).
let klaviatura = false;
document.addEventListener('keydown', () => (klaviatura = true), true);
document.addEventListener('pointerdown', () => (klaviatura = false), true);

export class GlavnoeOkno {
  readonly laba: WebLab;
  readonly el: HTMLDivElement;
  readonly klient: HTMLDivElement;
  readonly holst: Holst;
  okna!: Okna;
  readonly temy: SvedeniyaTemy[];
  readonly slova: Slova;
  readonly skryto = new Set<string>(); // labels, buttons and menus this page never shows

  private imena: string[];
  private metki = new Map<string, HTMLElement>();
  private chisla: number[] = [];
  private podpisi: string[] = [];
  private vidimost = '';
  private infPan: HTMLDivElement;
  private infPanCaption: HTMLDivElement;
  private paramGB: HTMLDivElement;
  private gruppy = new Map<string, { ramka: HTMLDivElement; zagolovok: HTMLDivElement }>();
  private menyu = new Map<string, HTMLElement>();
  private upd: HTMLDivElement[] = [];
  private bev: HTMLDivElement;
  private stroki: Stroka[] = [];
  private xPeremSB: Polzunok;
  private yPeremSB: Polzunok;
  private popup: (x: number, y: number, k: boolean) => void;
  private soobshchenie: HTMLDivElement;
  private geometriyaLaby = false;
  private proshlyi = { t: -1e9, x: 0, y: 0 }; // the last left press, for the double click
  private masshtab = 1;

  constructor(yadro: Yadro, roditel: HTMLElement, laba: WebLab) {
    this.laba = laba;
    this.imena = yadro.WebLab.ImenaMetok().split('\u001f');
    this.temy = JSON.parse(yadro.WebLab.Temy());
    this.slova = JSON.parse(yadro.WebLab.Slova());
    this.el = El('div', 'laba', roditel);
    this.el.setAttribute('aria-label', 'Учебная программа');
    Mesto(this.el, 0, 0, SHIRINA_OKNA, VYSOTA_OKNA);
    this.PostroitMenu();
    this.klient = El('div', 'klient', this.el);
    Mesto(this.klient, 0, MENU, SHIRINA_OKNA, VYSOTA_OKNA - MENU);

    const canvas = El('canvas', 'kartina', this.klient);
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', 'Схема и векторные диаграммы');
    canvas.setAttribute('aria-description',
      'Стрелки сдвигают картину, плюс и минус меняют размер диаграмм, Enter перерисовывает, клавиша меню или Shift+F10 открывает меню');
    this.holst = new Holst(canvas);

    // Header.
    this.infPan = El('div', 'infpan', this.klient);
    Mesto(this.infPan, 8, -8, 1025, 49);
    this.infPanCaption = El('div', 'infpan-caption', this.infPan);
    this.infPanCaption.style.font = Shrift(32, true);
    this.Bind('InfPan', this.infPanCaption);
    const warLab = Metka(this.infPan, 'Вариант', 8, 16, 16, true, MAROON);
    warLab.style.width = '73px';
    const nomWarLab = Metka(this.infPan, '16', 80, 8, 24, true);
    this.Bind('WarLab', warLab);
    this.Bind('NomWarLab', nomWarLab);
    this.Bind('TemaLab', Metka(this.infPan, '', 344, 16, 16, true, MAROON, true));
    const btnZad = Knopka(this.infPan, 'Задание', 800, 16, 89, 25, 16, true, () => this.BtnZadClick());
    btnZad.style.color = MAROON;
    btnZad.setAttribute('aria-description', 'Показать текст задания и вернуть величины к началу задания');
    this.Bind('BtnZad', btnZad);
    const btnN = Knopka(this.infPan, '1', 888, 16, 25, 25, 16, true, () => this.BtnNClick());
    btnN.setAttribute('aria-description', 'Перейти к следующему заданию');
    this.Bind('BtnN', btnN);
    this.Bind('InfLab1', Metka(this.klient, 'Лабораторные работы', 408, 56, 16, true, '', true));
    const pusk = Knopka(this.klient, 'Пуск', 464, 488, 73, 33, 19, false, () => void this.PuskBtnClick());
    pusk.setAttribute('aria-description', 'Выбрать вариант и тему и начать работу');
    this.Bind('PuskBtn', pusk);

    // Parameter panels.
    this.paramGB = this.Gruppa('ParamGB', this.klient, 'Параметры схемы', 0, 528, 1025, 161, '#000');
    this.paramGB.classList.add('param');
    const post = this.Gruppa('PostGB', this.paramGB, 'Постоянные', 0, 18, 169, 151, MAROON);
    const izmen = this.Gruppa('IzmenGB', this.paramGB, 'Изменяемые', 168, 16, 170, 153, MAROON);
    const izmer = this.Gruppa('IzmerGB', this.paramGB, 'Измеренные', 337, 16, 170, 153, MAROON);
    const opred = this.Gruppa('OpredGB', this.paramGB, 'Определить', 506, 16, 510, 153, MAROON);
    const box: Record<string, HTMLElement> = { P: post, I: izmen, M: izmer, O: opred };
    const mesta: [string, string, number, number, number][] = [
      ['PostLab1', 'P', 8, 24, 16], ['PostLab2', 'P', 8, 48, 16], ['PostLab3', 'P', 8, 72, 16],
      ['PostLab4', 'P', 8, 96, 16], ['PostLab5', 'P', 8, 120, 16], ['PostLab11', 'P', 22, 32, 11],
      ['PostLab21', 'P', 22, 56, 11], ['PostLab31', 'P', 22, 80, 11], ['PostLab41', 'P', 24, 104, 11],
      ['PostLab51', 'P', 24, 128, 11], ['IzmenLab11', 'I', 24, 40, 11], ['IzmenLab21', 'I', 26, 68, 11],
      ['IzmenLab31', 'I', 26, 100, 11], ['IzmenLab12', 'I', 136, 28, 16], ['IzmenLab22', 'I', 136, 60, 16],
      ['IzmenLab32', 'I', 136, 92, 16], ['IzmenLab4', 'I', 8, 124, 16],
      ['IzmerLab1', 'M', 8, 24, 16], ['IzmerLab2', 'M', 8, 48, 16], ['IzmerLab3', 'M', 8, 72, 16],
      ['IzmerLab4', 'M', 8, 96, 16], ['IzmerLab5', 'M', 8, 120, 16], ['IzmerLab11', 'M', 24, 32, 11],
      ['izmerLab21', 'M', 24, 56, 11], ['IzmerLab31', 'M', 24, 80, 11], ['IzmerLab41', 'M', 24, 104, 11],
      ['OpredLab1', 'O', 16, 24, 16], ['OpredLab2', 'O', 16, 48, 16], ['OpredLab3', 'O', 16, 72, 16],
      ['OpredLab4', 'O', 16, 96, 16], ['OpredLab5', 'O', 16, 120, 16], ['OpredLab6', 'O', 48, 96, 16],
    ];
    const design = new Map<string, { x: number; y: number }>();
    for (const [imya, b, x, y, px] of mesta) {
      const l = Metka(box[b], '', x, y, px, true);
      if (px === 16) l.style.wordSpacing = `${RAZRYADKA}px`;
      l.classList.add('panel-metka');
      this.Bind(imya, l);
      design.set(imya, { x, y });
    }
    const stolbcy = [29, 102, 174, 247, 320, 393];
    for (let r = 0; r < 3; ++r)
      for (let k = 0; k < 6; ++k) {
        const imya = `OpredLab${r + 1}${k + 1}`;
        const l = Metka(opred, '', stolbcy[k], 32 + 24 * r, 11, true);
        l.classList.add('panel-metka');
        this.Bind(imya, l);
        design.set(imya, { x: stolbcy[k], y: 32 + 24 * r });
      }
    for (let r = 0; r < 3; ++r) {
      const imya = `IzmenLab${r + 1}`;
      const l = Metka(izmen, '', 8, 28 + 32 * r, 16, true);
      l.style.wordSpacing = `${RAZRYADKA}px`;
      l.classList.add('panel-metka', 'shag');
      l.title = 'Шаг 10 или 1';
      l.addEventListener('click', (e) => {
        e.stopPropagation();
        this.IzmenLabClick(r + 1);
      });
      this.Bind(imya, l);
      design.set(imya, { x: 8, y: 28 + 32 * r });
      const u = Strelki(izmen, 112, 24 + 32 * r, 17, 25, `Изменяемая величина ${r + 1}`,
        (up) => this.StepRow(r + 1, up), () => this.IzmenLabClick(r + 1));
      this.upd.push(u);
    }
    const se4 = El('div', 'spin', izmen);
    Mesto(se4, 112, 120, 40, 25);
    this.Bind('IzmenSE4', se4);
    this.bev = El('div', 'bev', izmen);
    const ryady: string[][] = [
      ['PostLab1', 'PostLab11'], ['PostLab2', 'PostLab21'], ['PostLab3', 'PostLab31'], ['PostLab4', 'PostLab41'],
      ['PostLab5', 'PostLab51'], ['IzmenLab1', 'IzmenLab11'], ['IzmenLab2', 'IzmenLab21'],
      ['IzmenLab3', 'IzmenLab31'], ['IzmerLab1', 'IzmerLab11'], ['IzmerLab2', 'izmerLab21'],
      ['IzmerLab3', 'IzmerLab31'], ['IzmerLab4', 'IzmerLab41'],
      ['OpredLab1', 'OpredLab11', 'OpredLab12', 'OpredLab13', 'OpredLab14', 'OpredLab15', 'OpredLab16'],
      ['OpredLab2', 'OpredLab21', 'OpredLab22', 'OpredLab23', 'OpredLab24', 'OpredLab25', 'OpredLab26'],
      ['OpredLab3', 'OpredLab31', 'OpredLab32', 'OpredLab33', 'OpredLab34', 'OpredLab35', 'OpredLab36'],
    ];
    for (const r of ryady) {
      const row = this.metki.get(r[0]) as HTMLElement;
      const d = design.get(r[0]) as { x: number; y: number };
      const izmenyaemaya = r[0].startsWith('IzmenLab');
      const shirinaGruppy = r[0].startsWith('Post') ? 169 : r[0].startsWith('Opred') ? 510 : 170;
      this.stroki.push({
        row, rowName: r[0], x: d.x,
        subs: r.slice(1).map((name) => ({ el: this.metki.get(name) as HTMLElement, name, ...(design.get(name) as { x: number; y: number }) })),
        predel: (izmenyaemaya ? 112 - 6 : shirinaGruppy - 4) - d.x,
        razlozheno: '',
      });
    }

    // Scroll bars: no recalculation, the picture moves.
    this.xPeremSB = new Polzunok(this.klient, true, 352, 496, 305, 25, 0, 550, 550, 'Влево/вправо',
      (p) => this.Road(() => this.laba.XPeremSBChange(p)));
    this.yPeremSB = new Polzunok(this.klient, false, 1000, 88, 25, 337, 0, 440, 220, 'Вверх/вниз',
      (p) => this.Road(() => this.laba.YPeremSBChange(p)));
    this.Bind('XPeremSB', this.xPeremSB.el);
    this.Bind('YPeremSB', this.yPeremSB.el);

    this.popup = PopupMenu(this.el, [
      { tekst: 'Переместить', deistvie: () => this.laba.PMPeremClick() },
      { tekst: 'Изменить размеры', deistvie: () => this.laba.PMRazmClick() },
      { tekst: 'Подсказка', deistvie: () => this.okna.OtkrytPodskazku() },
    ]);

    this.soobshchenie = El('div', 'soobshchenie', this.el);
    this.soobshchenie.setAttribute('role', 'alert');
    this.soobshchenie.hidden = true;

    this.Mysh(canvas);
    this.Klaviatura(canvas);
  }

  // ---- Building.

  private Bind(imya: string, el: HTMLElement): void {
    el.dataset.imya = imya;
    this.metki.set(imya, el);
  }

  private Gruppa(imya: string, roditel: HTMLElement, tekst: string, x: number, y: number, w: number, h: number,
    cvet: string): HTMLDivElement {
    const g = Gruppa(roditel, tekst, x, y, w, h, cvet);
    g.ramka.setAttribute('role', 'group');
    g.ramka.setAttribute('aria-label', tekst);
    this.gruppy.set(imya, g);
    this.Bind(imya, g.ramka);
    return g.ramka;
  }

  private PostroitMenu(): void {
    const v = (tekst: string, deistvie: () => void, klavisha?: string): Punkt => ({ tekst, deistvie, klavisha });
    const verhi: Verh[] = [
      { tekst: 'Программа', punkty: [
        v('Помощь', () => this.okna.Teoriya('pomosch'), 'F1'),
        v('Возврат', () => void this.PrWozwrMMClick()),
        v('Выход', () => this.PrWichMMClick()),
      ] },
      { tekst: 'Вектор', punkty: [
        { tekst: 'Вид', podmenu: [
          v('Линейные напряжения', () => this.Road(() => this.laba.WidKomanda(false, false))),
          v('Фазные напряжения', () => this.Road(() => this.laba.WidKomanda(true, false))),
          v('Фазные токи', () => this.Road(() => this.laba.WidKomanda(false, true))),
        ] },
        v('Подсказка', () => this.okna.OtkrytPodskazku()),
        v('Восстановить', () => this.Road(() => this.laba.WidKomanda(true, true))),
      ] },
      { tekst: 'Перемещение', punkty: [
        v('Вверх/вниз', () => this.YPeremMMClick(), 'Ctrl+Shift+Y'),
        v('Влево/вправо', () => this.XPeremMMClick(), 'Ctrl+Shift+X'),
      ] },
      { tekst: 'Задание', deistvie: () => void this.ZadMMClick() },
      { tekst: 'Помощь', punkty: [
        v('Подсказка', () => this.okna.OtkrytPodskazku(), 'Ctrl+H'),
        v('Отчёт', () => this.okna.OtkrytOtchet()),
        { tekst: 'Теория', podmenu: [
          v('Кратко', () => this.okna.Teoriya('kratko'), 'Shift+F1'),
          v('Полнее', () => this.okna.Teoriya('polnee'), 'Ctrl+F1'),
        ] },
      ] },
    ];
    MenuBar(this.el, verhi);
    const zad = verhi[3].el as HTMLElement, diagr = verhi[1].el as HTMLElement;
    this.Bind('ZadMM', zad);
    this.Bind('DiagrMM', diagr);
    this.menyu.set('ZadMM', zad);
    this.menyu.set('DiagrMM', diagr);
  }

  // ---- The picture's scale.

  // Screen pixels per design pixel; the picture is painted again at the device's pixels.
  UstanovitMasshtab(s: number): void {
    this.masshtab = s;
    this.el.style.transform = `scale(${s})`;
    const k = s * (window.devicePixelRatio || 1);
    if (Math.abs(k - this.holst.Masshtab()) > 1e-9) this.holst.UstanovitMasshtab(k);
  }
  Masshtab(): number {
    return this.masshtab;
  }

  // ---- A road: the core's handler, then the picture painted and the view state shown.

  Road(f: () => void): void {
    f();
    this.Narisovat();
    this.SyncView();
    this.okna?.PosleDorogi();
  }

  Narisovat(): void {
    const chisla = this.laba.Operacii();
    if (chisla.length > 0) {
      const teksty = this.laba.Teksty().split('\n');
      this.holst.Primenit({ chisla, teksty });
    }
    this.laba.ZabytOperacii();
  }

  // A lab on the screen: started and not back at the title screen.
  LabIdet(): boolean {
    return this.chisla[N.Tema] >= 0 && this.chisla[N.NomWar] > 0 && this.vidimost[this.imena.indexOf('ParamGB')] === '1';
  }

  Chislo(i: N): number {
    return this.chisla[i];
  }
  Tema(): SvedeniyaTemy | null {
    const t = this.chisla[N.Tema];
    return t >= 0 ? this.temy[t] : null;
  }

  SyncView(): void {
    const podpisi = this.laba.Podpisi().split('\u001f');
    const vidimost = this.laba.Vidimost();
    for (let i = 0; i < this.imena.length; ++i) {
      const imya = this.imena[i];
      const el = this.metki.get(imya);
      if (!el) continue;
      const tekst = imya === 'OpredLab6' && podpisi[i] === 'j' ? 'φ' : podpisi[i];
      if (podpisi[i] !== this.podpisi[i]) {
        const g = this.gruppy.get(imya);
        if (g) g.zagolovok.textContent = tekst;
        else if (this.menyu.has(imya)) (el.firstElementChild as HTMLElement).textContent = tekst;
        else if (!el.classList.contains('polzunok') && !el.classList.contains('spin')) el.textContent = tekst;
      }
      if (vidimost[i] !== this.vidimost[i]) Pokazat(el, vidimost[i] === '1' && !this.skryto.has(imya));
    }
    this.podpisi = podpisi;
    this.vidimost = vidimost;
    this.chisla = this.laba.Chisla();
    for (let r = 0; r < 3; ++r) {
      const u = this.upd[r];
      Pokazat(u, this.chisla[N.UpD1 + 5 * r + 4] === 1);
      u.setAttribute('aria-valuenow', String(this.chisla[N.UpD1 + 5 * r]));
      u.setAttribute('aria-description', `Шаг ${this.chisla[N.UpD1 + 5 * r + 3]}: стрелки вверх и вниз меняют величину, пробел переключает шаг между 10 и 1`);
    }
    Mesto(this.bev, this.chisla[N.BevLeft], this.chisla[N.BevTop], 11, 23);
    this.PlaceSubscripts();
  }

  // The subscripts stand right after the letter they belong to, at their design height; a row's
  // spaces widen until every subscript fits before the next character, and narrow, or the row's
  // font shrinks, where the row would run past its box.
  private PlaceSubscripts(): void {
    for (const s of this.stroki) {
      const t = s.row.textContent ?? '';
      const texts = [t, ...s.subs.map((x) => x.el.textContent ?? '')].join('\n');
      if (texts === s.razlozheno) continue;
      s.razlozheno = texts;
      const subTexts = s.subs.map((x) => x.el.textContent ?? '');
      const { px, sp, subPx } = Razryadka(t, subTexts, s.predel, 16, INDEKS);
      s.row.style.font = Shrift(px, true);
      s.row.style.wordSpacing = `${sp}px`;
      const rowFont = Shrift(px, true);
      for (let k = 0; k < s.subs.length; ++k) {
        const sub = s.subs[k];
        sub.el.style.font = Shrift(subPx, true);
        const i = subTexts[k] === '' ? -1 : Simvol(t, k + 1);
        const x = i < 0 ? sub.x : s.x + Shirina(t.slice(0, i + 1), rowFont, sp) + 1;
        Mesto(sub.el, Math.round(x), sub.y);
      }
    }
  }

  // ---- The handlers.

  async PuskBtnClick(): Promise<void> {
    this.laba.PuskBtnClick();
    this.SyncView();
    await this.okna.VybratVariant();
    this.PosleZapuska();
  }

  // A lab the address started: the window takes the lab's geometry as after the dialog.
  PosleZapuskaPoAdresu(): void {
    this.PosleZapuska();
  }

  // Whether a label, button or menu item of the view state shows.
  Vidim(imya: string): boolean {
    return this.vidimost[this.imena.indexOf(imya)] === '1' && !this.skryto.has(imya);
  }

  private PosleZapuska(): void {
    this.okna.ObnovitZadanie();
    if (!this.geometriyaLaby) {
      this.geometriyaLaby = true;
      Mesto(this.infPan, 0, 0, 1017, 50);
      Mesto(this.paramGB, 0, 512, 1017, 174);
    }
    this.FokusNaVidimom();
  }

  // The variant dialog's end: the lab starts (a theme chosen, or the dialog closed).
  ZapustitLab(spin: number): void {
    this.Road(() => this.laba.WarZakryt(spin));
  }

  async PrWozwrMMClick(): Promise<void> {
    this.Road(() => this.laba.PrWozwrMMClick());
    this.okna.ZakrytZadanie();
    await this.okna.VybratVariant();
    this.okna.ObnovitZadanie();
    this.laba.PuskBtnClick(); // "Пуск" stays hidden after the new start
    this.SyncView();
    this.PosleZapuska();
  }

  PrWichMMClick(): void {
    this.Road(() => this.laba.PrWichMMClick());
    this.okna.ZakrytZadanie();
    (this.metki.get('PuskBtn') as HTMLElement).focus();
  }

  XPeremMMClick(): void {
    this.laba.XPeremMMClick();
    this.SyncView();
  }
  YPeremMMClick(): void {
    this.laba.YPeremMMClick();
    this.SyncView();
  }

  async ZadMMClick(): Promise<void> {
    const { ok, value } = await this.okna.VybratZadanie();
    this.Road(() => this.laba.ZadMMClick(ok, value));
    this.okna.PokazatZadanie(true);
  }

  BtnZadClick(): void {
    this.Road(() => this.laba.BtnZadClick());
    this.okna.PokazatZadanie(false);
  }

  BtnNClick(): void {
    this.Road(() => this.laba.BtnNClick());
    this.okna.ZakrytZadanie();
    this.okna.PodskTeksty();
  }

  StepRow(row: number, up: boolean): void {
    this.Road(() => this.laba.ShagStroki(row, up));
  }

  IzmenLabClick(row: number): void {
    this.laba.IzmenLabClick(row);
    this.SyncView();
  }

  private FokusNaVidimom(): void {
    const f = document.activeElement as HTMLElement | null;
    if (f && f !== document.body && this.el.contains(f) && f.offsetParent !== null) return;
    const pusk = this.metki.get('PuskBtn') as HTMLElement;
    // The focus frame shows only when the keyboard brings the focus there.
    (pusk.hidden ? this.holst.canvas : pusk).focus({ preventScroll: true });
  }

  // ---- The line of a message (a malformed address, a text that cannot be read).

  Soobshchit(tekst: string): void {
    this.soobshchenie.textContent = tekst;
    this.soobshchenie.hidden = tekst === '';
  }
  Soobshchenie(): string {
    return this.soobshchenie.hidden ? '' : this.soobshchenie.textContent ?? '';
  }

  // ---- Mouse and touch on the picture and the free window area.

  private Tochka(e: { clientX: number; clientY: number }): { x: number; y: number } {
    const r = this.klient.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left) / this.masshtab), y: Math.floor((e.clientY - r.top) / this.masshtab) };
  }

  private Mysh(canvas: HTMLCanvasElement): void {
    // Events on a control belong to that control, not to the form.
    const svoboda = (e: Event) => e.target === canvas || e.target === this.klient;
    this.klient.addEventListener('pointerdown', (e) => {
      AktivnoGlavnoe();
      ZakrytMenu();
      if (!svoboda(e) || e.button !== 0) this.proshlyi = { t: -1e9, x: 0, y: 0 }; // no double click across it
      if (!svoboda(e)) return;
      if (e.button === 0) {
        this.klient.setPointerCapture?.(e.pointerId);
        canvas.focus({ preventScroll: true });
        // A second press in quick succession is the double click, as the desktop has it.
        const t = performance.now();
        const dvoinoi = t - this.proshlyi.t < 500 && Math.abs(e.clientX - this.proshlyi.x) < 5 &&
          Math.abs(e.clientY - this.proshlyi.y) < 5;
        this.proshlyi = dvoinoi ? { t: -1e9, x: 0, y: 0 } : { t, x: e.clientX, y: e.clientY };
        if (dvoinoi) this.laba.FormDblClick();
        else this.laba.FormMouseDown(true);
      } else {
        this.laba.FormMouseDown(false);
      }
    });
    // A long touch is the right button: it opens the popup menu.
    let dolgoe = 0, posleDolgogo = false, start = { x: 0, y: 0 };
    const otmenit = () => {
      window.clearTimeout(dolgoe);
      dolgoe = 0;
    };
    this.klient.addEventListener('pointerdown', (e) => {
      posleDolgogo = false;
      if (e.pointerType !== 'touch' || !svoboda(e)) return;
      start = { x: e.clientX, y: e.clientY };
      otmenit();
      dolgoe = window.setTimeout(() => {
        dolgoe = 0;
        posleDolgogo = true;
        this.laba.FormMouseUp(false);
        const p = this.Tochka({ clientX: start.x, clientY: start.y });
        this.FormContextMenu(p.x, p.y + MENU, false);
      }, 550);
    });
    this.klient.addEventListener('pointermove', (e) => {
      if (dolgoe && Math.hypot(e.clientX - start.x, e.clientY - start.y) > 8) otmenit();
    });
    this.klient.addEventListener('pointermove', (e) => {
      if (!this.laba.Chisla()[N.MyshNagat]) return;
      const p = this.Tochka(e);
      this.Road(() => this.laba.FormMouseMove(p.x, p.y));
    });
    this.klient.addEventListener('pointerup', (e) => {
      otmenit();
      if (posleDolgogo) {
        posleDolgogo = false;
        return;
      }
      const left = e.button === 0;
      if (!svoboda(e) && !this.klient.hasPointerCapture?.(e.pointerId)) return;
      this.Road(() => this.laba.FormMouseUp(left));
    });
    this.klient.addEventListener('pointercancel', () => {
      otmenit();
      this.laba.FormMouseUp(false);
    });
    this.klient.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      if (!svoboda(e)) return;
      const p = this.Tochka(e);
      this.FormContextMenu(p.x, p.y + MENU, false);
    });
  }

  private FormContextMenu(x: number, y: number, sKlaviatury: boolean): void {
    if (this.laba.Chisla()[N.PMenu]) this.popup(x, y, sKlaviatury);
  }

  private Klaviatura(canvas: HTMLCanvasElement): void {
    // The focus frame shows when the picture was reached by the keyboard or a key acted on it.
    canvas.addEventListener('focus', () => canvas.classList.toggle('ramka', klaviatura));
    canvas.addEventListener('blur', () => canvas.classList.remove('ramka'));
    canvas.addEventListener('keydown', (e) => {
      canvas.classList.add('ramka');
      if ((e.key === 'F10' && e.shiftKey) || e.key === 'ContextMenu') {
        e.preventDefault();
        this.FormContextMenu(500, 280, true);
        return;
      }
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      if (!this.laba.Chisla()[N.PMenu]) return; // no lab started yet
      const sdvig = (dx: number, dy: number, m: number) => this.Road(() => this.laba.SdvigKartiny(dx, dy, m));
      switch (e.key) {
        case 'ArrowLeft': sdvig(-2, 0, 1); break;
        case 'ArrowRight': sdvig(2, 0, 1); break;
        case 'ArrowUp': sdvig(0, -2, 1); break;
        case 'ArrowDown': sdvig(0, 2, 1); break;
        case '+':
        case '=': sdvig(0, 0, 1.1); break;
        case '-': sdvig(0, 0, 0.9); break;
        case 'Enter': this.Road(() => this.laba.Pererisovka()); break;
        default: return;
      }
      e.preventDefault();
    });
  }

  // The texts typed in the report, for answers() and the check.
  static Teksty(t: string[]): string {
    return Soedinit(t);
  }
}

// The font of a panel row: the narrowest word spacing, from the design's, at which every subscript
// fits between its letter and the next character; a row too long for its box narrows its spaces
// while the subscripts still fit, and failing that shrinks a pixel at a time.
export function Razryadka(t: string, subs: string[], predel: number, razmer: number, subRazmer: number):
  { px: number; sp: number; subPx: number } {
  const ch = Array.from(t);
  const left = (n: number) => ch.slice(0, n).join('');
  const fits = (px: number, sp: number, subPx: number) => {
    const f = Shrift(px, true), sf = Shrift(subPx, true);
    for (let k = 0; k < subs.length; ++k) {
      if (subs[k] === '') continue;
      const i = CharIndex(ch, Simvol(t, k + 1));
      if (i < 0) continue;
      let j = i + 1;
      while (j < ch.length && ch[j] === ' ') ++j;
      if (j === i + 1 || j >= ch.length) continue;
      const end = Shirina(left(i + 1), f, sp) + 1 + Shirina(subs[k], sf);
      if (end + 1 > Shirina(left(j), f, sp)) return false;
    }
    return true;
  };
  let last = { px: razmer, sp: RAZRYADKA, subPx: subRazmer };
  for (let px = razmer; px >= razmer - 4; --px) {
    const subPx = Math.floor((subRazmer * px + Math.floor(razmer / 2)) / razmer);
    let sp = RAZRYADKA;
    while (sp < 12 && !fits(px, sp, subPx)) sp += 0.5;
    last = { px, sp, subPx };
    if (Shirina(t, Shrift(px, true), sp) <= predel) return last;
    for (let uzhe = sp - 0.5; uzhe >= -2; uzhe -= 0.5) {
      if (!fits(px, uzhe, subPx)) break;
      if (Shirina(t, Shrift(px, true), uzhe) <= predel) return { px, sp: uzhe, subPx };
    }
  }
  return last;
}

// The index in code points of a UTF-16 index.
function CharIndex(ch: string[], utf16: number): number {
  if (utf16 < 0) return -1;
  let u = 0;
  for (let i = 0; i < ch.length; ++i) {
    if (u === utf16) return i;
    u += ch[i].length;
  }
  return -1;
}

export { OKNO, VmestitRazmer };
