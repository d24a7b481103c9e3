// The two modal dialogs: the variant and theme dialog "Вариант" and the task number dialog.

import { GlavnoeOkno, MAROON } from './okno';
import { Panel } from './paneli';
import { El, Knopka, Metka, Mesto, Pokazat, Shirina, Shrift, SpinEdit, VmestitRazmer } from './vidzhety';

// The theme buttons, each where its theme stands in the dialog (index of the core's theme table).
const KNOPKI: { tema: number; x: number; y: number; w: number }[] = [
  { tema: 0, x: 8, y: 24, w: 233 }, { tema: 1, x: 248, y: 24, w: 353 }, { tema: 4, x: 608, y: 24, w: 393 },
  { tema: 2, x: 8, y: 64, w: 329 }, { tema: 3, x: 344, y: 64, w: 257 }, { tema: 5, x: 608, y: 64, w: 393 },
];

export class DialogVarianta {
  readonly panel: Panel;
  readonly warSE: SpinEdit;
  private warLab: HTMLDivElement;
  private infLab: HTMLDivElement;
  private warBtn: HTMLButtonElement;
  private knopki: HTMLButtonElement[] = [];
  private konec: (() => void) | null = null;

  // fiksTema: the one theme the page offers (an index of the core's theme table), chosen by "Дальше".
  constructor(private okno: GlavnoeOkno, roditel: HTMLElement, private fiksTema: number | null = null,
    private fiksZadanie: number | null = null) {
    this.panel = new Panel(roditel, 'Вариант', () => okno.Masshtab(), {
      modalnaya: true,
      naZakrytie: () => this.Zakryto(),
    });
    const t = this.panel.telo;
    this.warLab = Metka(t, 'Вариант', 8, 24, 16, false, MAROON);
    this.infLab = Metka(t, '', 264, 24, 16, true, MAROON);
    this.warSE = new SpinEdit(t, 88, 16, 49, 34, 1, 10, 5, 19, 'Вариант');
    this.warSE.el.setAttribute('aria-description', 'Номер варианта от 1 до 10: стрелки вверх и вниз');
    this.warLab.style.width = `${Math.max(65, Math.ceil(Shirina('Вариант', Shrift(16, false))))}px`;
    this.warBtn = Knopka(t, 'Дальше', 144, 24, 81, 20, 16, false, () => this.WarBtnClick());
    this.warBtn.setAttribute('aria-description', 'Перейти к выбору темы');
    for (const k of KNOPKI) {
      const tekst = okno.temy[k.tema].knopka;
      const b = Knopka(t, tekst, k.x, k.y, k.w, 33, VmestitRazmer(tekst, 16, true, k.w - 10), true, () => this.ThemeClick(k.tema));
      b.setAttribute('aria-description', 'Начать работу по этой теме');
      b.hidden = k.y === 24 || fiksTema !== null;
      this.knopki[k.tema] = b;
    }
    // Return means "Дальше" while the spin edit waits.
    this.warSE.el.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && !this.warBtn.hidden) {
        e.preventDefault();
        this.warBtn.click();
      }
    });
  }

  // Opens the dialog at its place for stage 1; resolves once the lab has started.
  Vybrat(): Promise<void> {
    const t = this.fiksTema === null ? null : this.okno.temy[this.fiksTema];
    const zadanie = this.fiksZadanie === null ? '' : `, задание ${this.fiksZadanie}`;
    this.panel.UstanovitZagolovok(t ? `Вариант — ${t.zagolovok}${zadanie}` : 'Вариант');
    this.panel.Razmestit(0, 520, 1020, 100);
    this.FormActivate();
    this.panel.Pokazat();
    this.warSE.el.focus();
    return new Promise((resolve) => (this.konec = resolve));
  }

  ThemeButton(tema: number): HTMLButtonElement {
    return this.knopki[tema];
  }
  get WarBtn(): HTMLButtonElement {
    return this.warBtn;
  }

  private Podskazka(tekst: string): void {
    this.infLab.textContent = tekst;
    const px = VmestitRazmer(tekst, 16, true, 1020 - 264 - 8);
    this.infLab.style.font = Shrift(px, true);
    this.infLab.style.width = `${Math.max(512, Math.ceil(Shirina(tekst, Shrift(px, true))) + 2)}px`;
  }

  private FormActivate(): void {
    for (const tema of [1, 4, 0]) Pokazat(this.knopki[tema], false);
    Pokazat(this.warLab, true);
    Pokazat(this.warBtn, true);
    Pokazat(this.warSE.el, true);
    Mesto(this.infLab, 264, 18);
    this.Podskazka(this.okno.slova.podskazkaVarianta);
  }

  WarBtnClick(): void {
    if (this.fiksTema !== null) {
      this.okno.laba.WarBtnClick(this.warSE.Znachenie());
      this.ThemeClick(this.fiksTema);
      return;
    }
    this.panel.Vysota(150);
    this.panel.UstanovitZagolovok(this.okno.slova.zagolovokTemy);
    Pokazat(this.warBtn, false);
    Pokazat(this.warSE.el, false);
    Pokazat(this.warLab, false);
    for (const tema of [0, 1, 4]) Pokazat(this.knopki[tema], true);
    this.okno.laba.WarBtnClick(this.warSE.Znachenie());
    Mesto(this.infLab, 264, 0);
    this.Podskazka(this.okno.slova.podskazkaTemy);
    this.knopki[0].focus();
  }

  private ThemeClick(tema: number): void {
    this.okno.laba.ThemeClick(tema);
    this.panel.Zakryt();
  }

  // Closed by a theme or by its close box: the lab starts.
  private Zakryto(): void {
    this.okno.ZapustitLab(this.warSE.Znachenie());
    const k = this.konec;
    this.konec = null;
    k?.();
  }
}

export class DialogZadaniya {
  readonly panel: Panel;
  readonly nZadSE: SpinEdit;
  readonly okBtn: HTMLButtonElement;
  private konec: ((r: { ok: boolean; value: number }) => void) | null = null;
  private ok = false;

  constructor(private okno: GlavnoeOkno, roditel: HTMLElement) {
    this.panel = new Panel(roditel, 'Номер задания', () => okno.Masshtab(), {
      modalnaya: true,
      naZakrytie: () => {
        const k = this.konec;
        this.konec = null;
        k?.({ ok: this.ok, value: this.nZadSE.Znachenie() });
      },
    });
    const t = this.panel.telo;
    const nZadLab = Metka(t, 'Выберите номер задания', 24, 24, 16, false);
    this.nZadSE = new SpinEdit(t, 240, 16, 49, 39, 1, 2, 2, 24, 'Номер задания');
    this.nZadSE.el.setAttribute('aria-description', 'Стрелки вверх и вниз выбирают задание, Enter — OK');
    nZadLab.style.font = Shrift(VmestitRazmer('Выберите номер задания', 16, false, 240 - 24 - 4), false);
    this.okBtn = Knopka(t, 'OK', 304, 24, 65, 25, 13, false, () => {
      this.ok = true;
      this.panel.Zakryt();
    });
    this.okBtn.setAttribute('aria-description', 'Выбрать это задание');
    El('div', '', t); // nothing else
    this.panel.el.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        this.okBtn.click();
      }
    });
  }

  // Opens with the caption and preset of the theme; resolves with OK or a close.
  Vybrat(): Promise<{ ok: boolean; value: number }> {
    const n = this.okno.laba.NastroikaNZad();
    if (n) {
      const { caption, maksimum, znachenie } = JSON.parse(n);
      this.panel.UstanovitZagolovok(caption);
      this.nZadSE.max = maksimum;
      this.nZadSE.Ustanovit(znachenie);
    }
    this.ok = false;
    this.panel.Razmestit(0, 450, 420, 100);
    this.panel.Pokazat();
    this.nZadSE.el.focus();
    return new Promise((resolve) => (this.konec = resolve));
  }
}
