// The reader "Теория" / "Помощь": the theory texts of the themes and the help, from Teoriya/; the
// "lab:" pictures drawn by the core; links within, history back and forward; a page that cannot be
// read says why in its place.

import { IzmeritTekst } from './holst';
import { Holst } from './risunok';
import { GlavnoeOkno, SHIRINA_OKNA, VYSOTA_OKNA } from './okno';
import { Panel } from './paneli';
import { El, Knopka } from './vidzhety';
import { Teksty } from './teksty';
import { WebLab, Yadro } from './yadro';

const SHIRINA_CHITATELYA = 760;
const SHIRINA_MAX = 900;
const SHIRINA_RISUNKA = 700;

export type ChtoChitat = 'kratko' | 'polnee' | 'pomosch';

function Ekranirovat(s: string): string {
  return s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c] as string);
}

function StranicaOshibki(put: string, prichina: string): string {
  const zagolovok = put.endsWith('Pomosch.html') ? 'Помощь' : 'Теория';
  return `<html><head><title>${zagolovok}</title></head><body><h2>${zagolovok}</h2>` +
    `<p>Не удаётся открыть файл «${Ekranirovat(put)}»: ${Ekranirovat(prichina)}.</p>` +
    '<p>Тексты теории и помощи лежат в папке Teoriya рядом со страницей. Работа в лаборатории продолжается.</p>' +
    '</body></html>';
}

// Only the text's markup stays: no scripts, frames, forms, styles of its own or handlers.
function Ochistit(doc: Document): void {
  // Pictures are the core's to draw: nothing is fetched for them.
  for (const img of Array.from(doc.body.querySelectorAll('img'))) {
    img.dataset.src = img.getAttribute('src') ?? '';
    img.removeAttribute('src');
    img.removeAttribute('srcset');
  }
  for (const e of Array.from(doc.body.querySelectorAll('script, style, iframe, object, embed, form, link, meta, base')))
    e.remove();
  for (const e of Array.from(doc.body.querySelectorAll('*')))
    for (const a of Array.from(e.attributes)) {
      const v = a.value.trim().toLowerCase();
      if (a.name.startsWith('on') || ((a.name === 'href' || a.name === 'src') && v.startsWith('javascript:')))
        e.removeAttribute(a.name);
    }
}

export class Chitatel {
  readonly panel: Panel;
  readonly brauzer: HTMLDivElement;
  readonly nazad: HTMLButtonElement;
  readonly vpered: HTMLButtonElement;
  private istoriya: string[] = [];
  private mesto = -1;
  private tekushchii = '';
  private oshibka = false;
  private razmeshcheno = false;
  private zagruzka = 0;
  readonly gotovo: Promise<void>[] = [];

  constructor(private okno: GlavnoeOkno, roditel: HTMLElement, private teksty: Teksty, private yadro: Yadro) {
    this.panel = new Panel(roditel, 'Теория', () => okno.Masshtab(), {
      razmer: true,
      naZakrytie: () => this.Zapomnit(),
    });
    this.panel.el.classList.add('chitatel');
    const ryad = El('div', 'chitatel-ryad', this.panel.telo);
    this.nazad = Knopka(ryad, '◀ Назад', 0, 0, 90, 24, 13, false, () => this.Shag(-1));
    this.vpered = Knopka(ryad, 'Вперёд ▶', 0, 0, 90, 24, 13, false, () => this.Shag(1));
    for (const b of [this.nazad, this.vpered]) {
      b.style.position = 'static';
      b.disabled = true;
    }
    this.brauzer = El('div', 'brauzer', this.panel.telo);
    this.brauzer.tabIndex = 0;
    this.brauzer.addEventListener('click', (e) => this.Ssylka(e));
  }

  static ImyaFaila(chto: ChtoChitat, tema: string | null): string {
    if (chto === 'pomosch') return 'Pomosch.html';
    if (!tema) return 'Temy.html';
    return `${tema}${chto === 'kratko' ? 'Kratko' : 'Polnee'}.html`;
  }

  // The menu items: the text for the lab's theme, the window placed once beside the main window.
  Pokazat(chto: ChtoChitat): Promise<void> {
    this.Razmestit();
    this.panel.Pokazat();
    this.brauzer.focus({ preventScroll: true });
    return this.Otkryt(Chitatel.ImyaFaila(chto, this.okno.Tema()?.imya ?? null));
  }

  // Shows Teoriya/<imya>; the page already shown stays where it was read unless it had failed.
  Otkryt(imya: string): Promise<void> {
    const [fail, yakor] = imya.split('#');
    if (fail === this.tekushchii && !this.oshibka) {
      if (yakor) this.KYakoryu(yakor);
      return Promise.resolve();
    }
    this.istoriya = this.istoriya.slice(0, this.mesto + 1);
    this.istoriya.push(imya);
    this.mesto = this.istoriya.length - 1;
    return this.Zagruzit(imya);
  }

  private Shag(d: number): void {
    const m = this.mesto + d;
    if (m < 0 || m >= this.istoriya.length) return;
    this.mesto = m;
    void this.Zagruzit(this.istoriya[m]);
  }

  private async Zagruzit(imya: string): Promise<void> {
    const [fail, yakor] = imya.split('#');
    const put = `Teoriya/${fail}`;
    const n = ++this.zagruzka;
    const r = await this.teksty.Tekst(put);
    if (n !== this.zagruzka) return;
    let html: string;
    this.oshibka = r.tekst === undefined;
    if (r.tekst === undefined) {
      html = StranicaOshibki(put, r.oshibka ?? 'ошибка чтения');
    } else {
      html = r.tekst.replace(/^\uFEFF/, '');
    }
    this.tekushchii = fail;
    const doc = new DOMParser().parseFromString(html, 'text/html');
    Ochistit(doc);
    const zagolovok = doc.title.trim() || 'Теория';
    this.panel.UstanovitZagolovok(zagolovok);
    this.brauzer.setAttribute('aria-label', zagolovok);
    this.brauzer.replaceChildren(...Array.from(doc.body.childNodes).map((u) => document.adoptNode(u)));
    for (const img of Array.from(this.brauzer.querySelectorAll('img'))) this.Risunok(img);
    this.nazad.disabled = this.mesto <= 0;
    this.vpered.disabled = this.mesto >= this.istoriya.length - 1;
    if (yakor) this.KYakoryu(yakor);
    else this.brauzer.scrollTop = 0;
  }

  private KYakoryu(yakor: string): void {
    const e = this.brauzer.querySelector(`[id="${CSS.escape(yakor)}"], a[name="${CSS.escape(yakor)}"]`);
    if (e) this.brauzer.scrollTop = (e as HTMLElement).offsetTop - this.brauzer.offsetTop;
  }

  private Ssylka(e: MouseEvent): void {
    const a = (e.target as HTMLElement).closest('a');
    if (!a || !this.brauzer.contains(a)) return;
    const href = a.getAttribute('href') ?? '';
    e.preventDefault();
    if (/^(https?|mailto):/i.test(href)) {
      window.open(href, '_blank', 'noopener');
      return;
    }
    if (href.startsWith('#')) {
      this.KYakoryu(href.slice(1));
      return;
    }
    if (/^[A-Za-z0-9_-]+\.html(#[A-Za-z0-9_-]*)?$/.test(href)) void this.Otkryt(href);
  }

  // A "lab:CODE/WAR/ZAD" picture drawn by the core, cropped to what is drawn; other pictures of
  // the texts are not loaded.
  private Risunok(img: HTMLImageElement): void {
    const src = img.dataset.src ?? '';
    if (!src.startsWith('lab:')) return;
    const laba: WebLab = new this.yadro.WebLab();
    try {
      laba.ZabytOperacii();
      const [x, y, w, h] = laba.RisunokTeorii(src.slice(4), IzmeritTekst);
      if (!(w > 0 && h > 0)) {
        img.replaceWith(document.createTextNode('[рисунок]'));
        return;
      }
      const op = { chisla: laba.Operacii().slice(), teksty: laba.Teksty().split('\n') };
      const c = Holst(op, { x, y, w, h }, window.devicePixelRatio || 1);
      c.className = 'risunok-laby';
      c.style.width = `${Math.min(w, SHIRINA_RISUNKA)}px`;
      c.setAttribute('role', 'img');
      c.setAttribute('aria-label', img.getAttribute('alt') || 'рисунок');
      img.replaceWith(c);
    } finally {
      laba.delete();
    }
  }

  // Right of the main window when the page leaves room there, over its right part otherwise; the
  // place the student gave it last is kept.
  private Razmestit(): void {
    if (this.razmeshcheno) return;
    this.razmeshcheno = true;
    try {
      const m = JSON.parse(localStorage.getItem('elektr.teoriya.mesto') ?? 'null');
      if (m && [m.x, m.y, m.w, m.h].every((v: unknown) => typeof v === 'number' && Number.isFinite(v))) {
        this.panel.Razmestit(m.x, m.y, Math.max(200, m.w), Math.max(100, m.h));
        return;
      }
    } catch {
      // no storage here: the place below
    }
    const k = this.okno.Masshtab();
    const shirina = window.innerWidth / k, vysota = Math.min(VYSOTA_OKNA, window.innerHeight / k);
    const sprava = shirina - SHIRINA_OKNA;
    if (sprava >= SHIRINA_CHITATELYA) this.panel.Razmestit(SHIRINA_OKNA, 0, Math.min(sprava, SHIRINA_MAX), vysota);
    else {
      const w = Math.min(SHIRINA_CHITATELYA, shirina);
      this.panel.Razmestit(Math.max(0, Math.min(shirina, SHIRINA_OKNA) - w), 0, w, vysota);
    }
  }

  private Zapomnit(): void {
    try {
      localStorage.setItem('elektr.teoriya.mesto', JSON.stringify(this.panel.Mesto()));
    } catch {
      // nothing kept where there is no storage
    }
  }
}
