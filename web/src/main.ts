// The page: the core loaded, the lab window and its tool windows built, the address applied, the
// page's programming interface (window.elektr) and its benchmark.

import fabrika from 'elektr:yadro';
import { dannye } from 'elektr:dannye';
import { SbrositMetriki, UstanovitCveta } from './holst';
import { GlavnoeOkno, Okna, SHIRINA_OKNA, VYSOTA_OKNA } from './okno';
import { DialogVarianta, DialogZadaniya } from './dialogi';
import { OknoPodskazki, OknoZadaniya } from './zadanie';
import { Chitatel } from './teoriya';
import { OknoOtcheta } from './otchet';
import { PechatOtcheta } from './pechat';
import { Teksty, TekstyRyadom, VstroennyeTeksty } from './teksty';
import { N, Soedinit, Yadro, ZagruzitYadro } from './yadro';
import { El, ZakrytMenu } from './vidzhety';
import type { Panel } from './paneli';
import { Izmerit, Zamer } from './zamer';
import { Paket, PaketStranicy, SeansSdo, Sostoyanie } from './scorm';
import { PokazatKlyuch } from './klyuch';

const AdresNePonyat = (oshibka: string) => `Адрес страницы не понят: ${oshibka}. Открыт титульный экран.`;

// One lab page: every window of it, built anew for each address.
export class Stranica {
  readonly okno: GlavnoeOkno;
  readonly war: DialogVarianta;
  readonly nzad: DialogZadaniya;
  readonly zadanie: OknoZadaniya;
  readonly podskazka: OknoPodskazki;
  readonly chitatel: Chitatel;
  readonly otchet: OknoOtcheta;
  readonly adres: string;
  readonly koren: HTMLDivElement;

  // `klyuch`: the address is a teacher's key, shown over the lab's title screen.
  constructor(yadro: Yadro, roditel: HTMLElement, teksty: Teksty, adres: string, paket: Paket | null = null,
    klyuch = false) {
    this.adres = adres;
    this.koren = El('div', 'stranica', roditel);
    const laba = new yadro.WebLab();
    const okno = (this.okno = new GlavnoeOkno(yadro, this.koren, laba));
    const cveta = JSON.parse(yadro.WebLab.Cveta());
    UstanovitCveta(cveta.map((c: { rgb: string }) => c.rgb));
    // A package of one lab: its theme without the choice, its task without the task commands.
    const fiksTema = okno.temy.findIndex((t) => t.imya === paket?.tema);
    const fiksZadanie = fiksTema >= 0 ? paket?.zadanie ?? null : null;
    if (fiksZadanie !== null) ['ZadMM', 'BtnN'].forEach((imya) => okno.skryto.add(imya));
    // The windows in a layer of their own under the menus, over the lab window.
    const sloi = El('div', 'sloi-okon', okno.el);
    this.war = new DialogVarianta(okno, sloi, fiksTema >= 0 ? fiksTema : null, fiksZadanie);
    this.nzad = new DialogZadaniya(okno, sloi);
    this.zadanie = new OknoZadaniya(okno, sloi, teksty);
    this.podskazka = new OknoPodskazki(okno, sloi, cveta, yadro.WebLab.Legendy());
    this.chitatel = new Chitatel(okno, sloi, teksty, yadro);
    this.otchet = new OknoOtcheta(okno, sloi);
    this.otchet.pechat = PechatOtcheta(okno, this.zadanie, yadro);
    const s = this;
    const okna: Okna = {
      VybratVariant: async () => {
        await s.war.Vybrat();
        if (fiksZadanie === null) return;
        okno.Road(() => okno.laba.ZadMMClick(true, fiksZadanie));
        void s.zadanie.PokazatZadanie(true);
      },
      VybratZadanie: () => s.nzad.Vybrat(),
      PokazatZadanie: (razmestit) => void s.zadanie.PokazatZadanie(razmestit),
      ZakrytZadanie: () => s.zadanie.panel.Zakryt(),
      ObnovitZadanie: () => s.zadanie.SinhrZagolovok(),
      OtkrytPodskazku: () => s.podskazka.Otkryt(),
      PodskTeksty: () => s.podskazka.PodskTeksty(),
      Teoriya: (chto) => void s.chitatel.Pokazat(chto),
      OtkrytOtchet: () => s.otchet.Otkryt(),
      PosleDorogi: () => {
        if (s.otchet.Vidno()) s.otchet.Obnovit();
      },
    };
    okno.okna = okna;
    okno.Narisovat();
    okno.SyncView();
    if (!klyuch) this.PrimenitAdres();
  }

  // The headless options of the address: a lab started, a task chosen, rows stepped, the picture
  // moved; a malformed address is one line and the title screen.
  private PrimenitAdres(): void {
    if (this.adres.replace(/^#/, '') === '') return;
    const r = JSON.parse(this.okno.laba.PrimenitAdres(this.adres));
    if (r.oshibka) {
      this.okno.Soobshchit(AdresNePonyat(r.oshibka));
      return;
    }
    this.okno.Narisovat();
    this.okno.SyncView();
    if (r.preduprezhdenie) this.okno.Soobshchit(`Адрес страницы: ${r.preduprezhdenie}.`);
    if (this.okno.LabIdet()) {
      this.okno.PosleZapuskaPoAdresu();
      // The answers the address gives go into their fields; the others keep what the lab kept.
      if (r.otvety.some((t: string) => t !== '')) this.otchet.UstanovitTeksty(r.otvety, true);
      if (r.zadanie) void this.zadanie.PokazatZadanie(true);
    }
  }

  // What the address of a state does not carry: the texts typed, surname and group.
  Vosstanovit(s: Record<string, unknown>): void {
    if (Array.isArray(s.otvety)) this.otchet.UstanovitTeksty(s.otvety.map((t) => String(t ?? '')));
    for (const [pole, k] of [[this.otchet.familiya, 'familiya'], [this.otchet.gruppa, 'gruppa']] as const)
      if (typeof s[k] === 'string') pole.value = s[k] as string;
  }

  Udalit(): void {
    this.okno.laba.delete();
    this.koren.remove();
  }

  Paneli(): Panel[] {
    return [this.war.panel, this.nzad.panel, this.zadanie.panel, this.podskazka.panel, this.chitatel.panel, this.otchet.panel];
  }

  // The page's state in one place: what a saved lab needs to come back as it was.
  Sostoyanie(): Sostoyanie {
    const o = this.okno;
    const tema = o.Tema();
    return {
      tema: tema?.imya ?? null,
      variant: o.Chislo(N.NomWar),
      zadanie: o.Chislo(N.NomZad),
      strelki: [0, 1, 2].map((r) => o.Chislo(N.UpD1 + 5 * r)),
      masht: o.laba.Masht(),
      xperem: o.Chislo(N.XPerem),
      yperem: o.Chislo(N.YPerem),
      otvety: this.otchet.Teksty(),
      familiya: this.otchet.familiya.value,
      gruppa: this.otchet.gruppa.value,
    };
  }
}

// The address of a saved state (see Stranica.Sostoyanie): the same lab, rows and picture.
export function AdresSostoyaniya(s: Record<string, unknown>): string {
  if (typeof s.tema !== 'string') return '';
  const p = [`theme=${encodeURIComponent(s.tema)}`, `variant=${Number(s.variant)}`];
  if (Number(s.zadanie) > 1) p.push(`task=${Number(s.zadanie)}`);
  const strelki = Array.isArray(s.strelki) ? s.strelki : [];
  // The frequency row first: its step rescales the other two.
  for (const r of [3, 1, 2]) if (Number.isFinite(Number(strelki[r - 1]))) p.push(`set=UpD${r}%3D${Number(strelki[r - 1])}`);
  if (Number.isFinite(Number(s.masht))) p.push(`masht=${Number(s.masht)}`);
  for (const k of ['xperem', 'yperem']) if (Number.isFinite(Number(s[k]))) p.push(`${k}=${Number(s[k])}`);
  return '#' + p.join('&');
}

// ---- The page's start.

async function Shrifty(): Promise<void> {
  // The canvas paints only with fonts already loaded.
  await Promise.all(
    ['bold 16px', 'bold 11px', '16px', 'italic bold 16px', 'italic 16px'].map((f) =>
      document.fonts.load(`${f} "Elektr Sans"`).catch(() => []),
    ),
  );
  SbrositMetriki();
}

function Masshtab(): number {
  return Math.min(window.innerWidth / SHIRINA_OKNA, window.innerHeight / VYSOTA_OKNA);
}

async function Start(): Promise<void> {
  const t0 = performance.now();
  const ekran = document.getElementById('ekran') ?? El('div', '', document.body);
  ekran.id = 'ekran';
  const teksty = dannye ? VstroennyeTeksty(dannye) : TekstyRyadom();
  let yadro: Yadro;
  try {
    [yadro] = await Promise.all([ZagruzitYadro(fabrika), Shrifty()]);
  } catch (e) {
    const s = El('div', 'soobshchenie ne-zagruzheno', ekran);
    s.textContent = `Лабораторию не удалось загрузить: ${e instanceof Error ? e.message : String(e)}`;
    throw e;
  }
  let stranica: Stranica | null = null;
  // Inside a course's LMS: the session opened, the lab of the last session at its address.
  const paket = PaketStranicy();
  const soobshchenie: string[] = [];
  const seans = SeansSdo.Otkryt(window, paket, (t) => soobshchenie.push(t));
  const sohraneno = seans?.Sohranennoe() ?? null;
  const adres = sohraneno ? AdresSostoyaniya(sohraneno) : '';
  if (adres) history.replaceState(history.state, '', location.pathname + location.search + adres);
  const postroit = () => {
    ZakrytMenu();
    stranica?.Udalit();
    const k = JSON.parse(yadro.WebLab.KlyuchTekst(location.hash));
    stranica = new Stranica(yadro, ekran, teksty, location.hash, paket, k.klyuch);
    stranica.okno.UstanovitMasshtab(Masshtab());
    PokazatKlyuch(k.klyuch && !k.oshibka ? k : null);
    if (k.oshibka) stranica.okno.Soobshchit(AdresNePonyat(k.oshibka));
    stranica.otchet.naProverku = (verno, iz) => seans?.Proverka(verno, iz);
  };
  // The page for the address shown now (a new address builds the lab again).
  const tekushchaya = (): Stranica => {
    if (!stranica || stranica.adres !== location.hash) postroit();
    return stranica as Stranica;
  };
  postroit();
  if (seans) {
    const s = tekushchaya();
    if (sohraneno) s.Vosstanovit(sohraneno);
    if (!sohraneno?.familiya) s.otchet.familiya.value = seans.Imya() || s.otchet.familiya.value;
    seans.Sledit({ Sostoyanie: () => tekushchaya().Sostoyanie(), Soobshchit: (t) => tekushchaya().okno.Soobshchit(t) });
  }
  if (soobshchenie.length > 0) tekushchaya().okno.Soobshchit(soobshchenie.join(' '));
  window.addEventListener('hashchange', () => void tekushchaya());
  const pereschitat = () => {
    stranica?.okno.UstanovitMasshtab(Masshtab());
    stranica?.Paneli().forEach((p) => p.VPredelah());
  };
  window.addEventListener('resize', pereschitat);
  // A change of the device-pixel ratio (another screen, the browser's zoom) repaints sharp.
  const sledit = () => {
    const m = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    m.addEventListener('change', () => {
      pereschitat();
      sledit();
    }, { once: true });
  };
  sledit();
  document.addEventListener('keydown', (e) => {
    if (!document.body.classList.contains('klyuch')) Klavishi(tekushchaya(), e);
  });
  // Answers typed that no report has carried: the browser asks before the page goes.
  window.addEventListener('beforeunload', (e) => {
    if (!stranica?.otchet.Nesohraneno() || seans?.Idet()) return; // an LMS keeps them
    e.preventDefault();
    e.returnValue = '';
  });
  // Interactive from here: the title screen drawn and every handler in place.
  performance.mark('elektr-titul');
  const zamer: Zamer = { otkrytie: performance.now(), skript: performance.now() - t0 };

  const api = window.elektr;
  api.record = () => tekushchaya().okno.laba.Zapis();
  api.json = () => tekushchaya().okno.laba.JsonTekst();
  api.answers = () => {
    const s = tekushchaya();
    return s.okno.laba.OtvetyTekst(Soedinit(s.otchet.Teksty()));
  };
  api.state = () => tekushchaya().Sostoyanie();
  api.restore = (s: Record<string, unknown>) => {
    location.hash = AdresSostoyaniya(s);
    tekushchaya().Vosstanovit(s);
  };
  api.message = () => tekushchaya().okno.Soobshchenie();
  api.bench = async (povtorov = 200) => {
    const r = await Izmerit(povtorov, () => {
      history.replaceState(null, '', location.pathname + location.search);
      postroit();
      return stranica as Stranica;
    }, zamer);
    postroit();
    return r;
  };
  api.page = () => tekushchaya();
}

// The window's keys, as the desktop's menus have them (keys the browser keeps for itself, such as
// Ctrl+N, Ctrl+W, Ctrl+T and Ctrl+1, never reach the page).
function Klavishi(s: Stranica, e: KeyboardEvent): void {
  const o = s.okno;
  const c = e.ctrlKey || e.metaKey;
  const deistvie = ((): (() => void) | null => {
    if (e.key === 'F1' && !c && !e.shiftKey) return () => void s.chitatel.Pokazat('pomosch');
    if (e.key === 'F1' && e.shiftKey) return () => void s.chitatel.Pokazat('kratko');
    if (e.key === 'F1' && c) return () => void s.chitatel.Pokazat('polnee');
    if (e.altKey) return null;
    const k = e.key.toLowerCase();
    if (c && e.shiftKey && (k === 'y' || e.code === 'KeyY')) return () => o.YPeremMMClick();
    if (c && e.shiftKey && (k === 'x' || e.code === 'KeyX')) return () => o.XPeremMMClick();
    if (!c || e.shiftKey) return null;
    const vektor = o.Vidim('DiagrMM');
    switch (e.code) {
      case 'KeyN': return () => void o.PrWozwrMMClick();
      case 'KeyW': return () => o.PrWichMMClick();
      case 'Digit1': return vektor ? () => o.Road(() => o.laba.WidKomanda(false, false)) : null;
      case 'Digit2': return vektor ? () => o.Road(() => o.laba.WidKomanda(true, false)) : null;
      case 'Digit3': return vektor ? () => o.Road(() => o.laba.WidKomanda(false, true)) : null;
      case 'Digit0': return vektor ? () => o.Road(() => o.laba.WidKomanda(true, true)) : null;
      case 'KeyH': return () => s.podskazka.Otkryt();
      case 'KeyT': return o.Vidim('ZadMM') ? () => void o.ZadMMClick() : null;
      case 'KeyR': return () => s.otchet.Otkryt();
      default: return null;
    }
  })();
  if (deistvie) {
    // Under a modal dialog only the help reaches the page's windows.
    if (document.querySelector('.zaslon:not([hidden])') && e.key !== 'F1') return;
    e.preventDefault();
    deistvie();
    return;
  }
  // Esc closes the task and hint windows, which never take the focus themselves.
  if (e.key === 'Escape' && !e.defaultPrevented && !document.querySelector('.zaslon:not([hidden])')) {
    s.zadanie.panel.Zakryt();
    s.podskazka.panel.Zakryt();
  }
}

declare global {
  interface Window {
    elektr: {
      ready: Promise<void>;
      record(): string;
      json(): string;
      answers(): string;
      state(): Record<string, unknown>;
      restore(s: Record<string, unknown>): void;
      message(): string;
      bench(povtorov?: number): Promise<Record<string, number>>;
      page(): Stranica;
    };
  }
}

window.elektr = window.elektr ?? ({} as Window['elektr']);
window.elektr.ready = Start();
