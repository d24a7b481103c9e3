// The lab inside a course's LMS (SCORM 1.2): the LMS's API found as the standard searches for it,
// the student's name, the lab kept in the suspend data, the score of a check, the session closed;
// and the settings a SCORM package's page carries (its one lab, its pass mark).

// ---- The package's settings, written into its page when the package is built.

export interface Paket {
  tema: string | null; // the one theme of the package (its code), or null: the student chooses
  zadanie: number | null; // its one task
  prohodnoi: number; // the pass mark: per cent of the quantities marked верно
}

// The settings of the page's package, null for a page that is no package's.
export function PaketStranicy(doc: Document = document): Paket | null {
  const el = doc.getElementById('elektr-paket');
  if (!el) return null;
  let p: Record<string, unknown> = {};
  try {
    const v = JSON.parse(el.textContent ?? '');
    if (v && typeof v === 'object') p = v;
  } catch {
    // a page with broken settings is a package with none fixed
  }
  const celoe = (x: unknown, ot: number, doo: number) =>
    typeof x === 'number' && Number.isInteger(x) && x >= ot && x <= doo ? x : null;
  const tema = typeof p.tema === 'string' && p.tema !== '' ? p.tema : null;
  return { tema, zadanie: tema ? celoe(p.zadanie, 1, 99) : null, prohodnoi: celoe(p.prohodnoi, 0, 100) ?? 100 };
}

// ---- The LMS's API.

interface Api12 {
  LMSInitialize(p: ''): unknown;
  LMSFinish(p: ''): unknown;
  LMSGetValue(element: string): unknown;
  LMSSetValue(element: string, value: string): unknown;
  LMSCommit(p: ''): unknown;
  LMSGetLastError(): unknown;
  LMSGetErrorString(kod: string): unknown;
}

// The API a window holds; a window of another origin holds none this page may use.
function ApiOkna(w: Window): Api12 | null {
  try {
    const a = (w as unknown as { API?: Api12 }).API;
    return a && typeof a === 'object' && typeof a.LMSInitialize === 'function' ? a : null;
  } catch {
    return null;
  }
}

// The standard's search: the window, then up through its parents, giving up after seven.
const PREDEL_POISKA = 7;
function NaitiVyshe(w: Window | null): Api12 | null {
  for (let shagov = 0; w; ++shagov) {
    const api = ApiOkna(w);
    if (api) return api;
    let roditel: Window | null = null;
    try {
      roditel = w.parent;
    } catch {
      return null;
    }
    if (!roditel || roditel === w || shagov >= PREDEL_POISKA) return null;
    w = roditel;
  }
  return null;
}

// The API of the frames around the page, else of the window that opened it and its frames.
export function NaitiApi(w: Window): Api12 | null {
  const api = NaitiVyshe(w);
  if (api) return api;
  let opener: Window | null = null;
  try {
    opener = w.opener;
  } catch {
    return null;
  }
  return opener ? NaitiVyshe(opener) : null;
}

// ---- The state the suspend data keeps.

// The page's state as Stranica.Sostoyanie gives it (and Vosstanovit takes it).
export type Sostoyanie = {
  tema: string | null;
  variant: number;
  zadanie: number;
  strelki: number[];
  masht: number;
  xperem: number;
  yperem: number;
  otvety: string[];
  familiya: string;
  gruppa: string;
};

// SCORM 1.2 holds at most 4096 characters of suspend data.
export const PREDEL_DANNYH = 4096;
const VERSIYA = 1;

// The state as one compact JSON array (no names), at most `predel` characters: texts too long to
// fit are shortened, the longest first, so that what is kept is always a whole state.
export function Upakovat(s: Sostoyanie, predel = PREDEL_DANNYH): string {
  const teksty = [s.familiya, s.gruppa, ...s.otvety];
  const tekst = () => JSON.stringify([VERSIYA, s.tema, s.variant, s.zadanie, s.strelki, s.masht, s.xperem, s.yperem,
    teksty[0], teksty[1], teksty.slice(2)]);
  let t = tekst();
  while (t.length > predel) {
    let i = 0;
    teksty.forEach((x, k) => {
      if (x.length > teksty[i].length) i = k;
    });
    if (teksty[i].length === 0) return ''; // nothing left to shorten (not reached: the lab's part is short)
    // The longest beginning, in whole characters (a pair of surrogates is one), whose JSON is
    // shorter by the excess.
    const simvoly = Array.from(teksty[i]);
    let ostalos = JSON.stringify(teksty[i]).length - (t.length - predel) - 2;
    let n = 0;
    while (n < simvoly.length && (ostalos -= JSON.stringify(simvoly[n]).length - 2) >= 0) ++n;
    teksty[i] = simvoly.slice(0, n).join('');
    t = tekst();
  }
  return t;
}

// The state of a suspend data written by Upakovat; null for anything else.
export function Raspakovat(t: string): Sostoyanie | null {
  let a: unknown;
  try {
    a = JSON.parse(t);
  } catch {
    return null;
  }
  if (!Array.isArray(a) || a.length !== 11 || a[0] !== VERSIYA) return null;
  const [, tema, variant, zadanie, strelki, masht, xperem, yperem, familiya, gruppa, otvety] = a;
  const celoe = (x: unknown) => typeof x === 'number' && Number.isInteger(x);
  const stroka = (x: unknown) => typeof x === 'string';
  if (!(tema === null || stroka(tema)) || ![variant, zadanie, xperem, yperem].every(celoe)) return null;
  if (!Array.isArray(strelki) || strelki.length !== 3 || !strelki.every(celoe)) return null;
  if (typeof masht !== 'number' || !Number.isFinite(masht) || !stroka(familiya) || !stroka(gruppa)) return null;
  if (!Array.isArray(otvety) || !otvety.every(stroka)) return null;
  return { tema, variant, zadanie, strelki, masht, xperem, yperem, otvety, familiya, gruppa };
}

// "Фамилия, Имя" (the LMS's "last, first") as the report writes a name: "Фамилия Имя".
export function ImyaStudenta(imya: string): string {
  const z = imya.indexOf(',');
  const t = z < 0 ? imya : `${imya.slice(0, z).trim()} ${imya.slice(z + 1).trim()}`;
  return t.replace(/\s+/g, ' ').trim();
}

// CMITimespan, HHHH:MM:SS.SS.
function Vremya(ms: number): string {
  const cs = Math.min(Math.max(0, Math.round(ms / 10)), 9999 * 360000 + 359999);
  const d = (n: number, k = 2) => String(n).padStart(k, '0');
  return `${d(Math.floor(cs / 360000), 4)}:${d(Math.floor(cs / 6000) % 60)}:${d(Math.floor(cs / 100) % 60)}.${d(cs % 100)}`;
}

// ---- The session with the LMS.

// What the session asks of the page.
export interface Laboratoriya {
  Sostoyanie(): Sostoyanie;
  Soobshchit(tekst: string): void; // the page's message line
}

export class SeansSdo {
  private zakryt = false;
  private nachalo = performance.now();
  private zapisano = ''; // the suspend data last set
  private nesohraneno = false; // set since the last commit
  private tainerZapisi = 0;
  private tainerSohraneniya = 0;
  private laba: Laboratoriya | null = null;

  private constructor(private api: Api12, readonly paket: Paket | null) {}

  // The session of the LMS around the page, opened; null with no LMS (the page alone) or one that
  // refuses to open it (said in the message line `soobshchit`).
  static Otkryt(w: Window, paket: Paket | null, soobshchit: (t: string) => void): SeansSdo | null {
    const api = NaitiApi(w);
    if (!api) return null;
    const s = new SeansSdo(api, paket);
    if (!s.Vyzov('LMSInitialize', () => api.LMSInitialize(''))) {
      soobshchit(`СДО не открыла сеанс (${s.oshibka}): работа идёт без записи в СДО.`);
      return null;
    }
    const status = s.Poluchit('cmi.core.lesson_status');
    if (status === '' || status === 'not attempted') s.Zadat('cmi.core.lesson_status', 'incomplete');
    s.Zadat('cmi.core.exit', 'suspend');
    return s;
  }

  // The student's name as the report writes it; "" when the LMS gives none.
  Imya(): string {
    return ImyaStudenta(this.Poluchit('cmi.core.student_name') ?? '');
  }

  // The state kept from the last session, null for none (or none this package can take back).
  Sohranennoe(): Sostoyanie | null {
    const s = Raspakovat(this.Poluchit('cmi.suspend_data') ?? '');
    if (!s || !this.paket?.tema) return s;
    return s.tema === this.paket.tema && (this.paket.zadanie === null || s.zadanie === this.paket.zadanie) ? s : null;
  }

  // From now on the state follows the page: kept in the suspend data a moment after each change,
  // committed every little while and when the page is hidden; the session closed with the page.
  Sledit(laba: Laboratoriya): void {
    this.laba = laba;
    this.zapisano = this.Poluchit('cmi.suspend_data') ?? '';
    const izmenenie = () => {
      if (this.zakryt || this.tainerZapisi) return;
      this.tainerZapisi = window.setTimeout(() => {
        this.tainerZapisi = 0;
        this.Zapisat();
      }, 300);
    };
    for (const s of ['input', 'change', 'click', 'keyup', 'pointerup'])
      document.addEventListener(s, izmenenie, true);
    window.addEventListener('hashchange', izmenenie);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.Sohranit();
    });
    window.addEventListener('pagehide', () => this.Zakryt());
  }

  // A check of the answers: the score and the status against the package's pass mark, committed.
  Proverka(verno: number, iz: number): void {
    if (this.zakryt || iz <= 0) return;
    const prohodnoi = this.paket?.prohodnoi ?? 100;
    const zadano = [
      this.Zadat('cmi.core.score.min', '0'),
      this.Zadat('cmi.core.score.max', String(iz)),
      this.Zadat('cmi.core.score.raw', String(verno)),
      this.Zadat('cmi.core.lesson_status', verno * 100 >= prohodnoi * iz ? 'passed' : 'failed'),
    ].every(Boolean);
    if (!zadano) this.laba?.Soobshchit(`СДО не приняла оценку (${this.oshibka}).`);
    this.nesohraneno = true;
    this.Zapisat();
    this.Sohranit();
  }

  // Whether the LMS keeps the page's work (the page need not ask before it goes).
  Idet(): boolean {
    return !this.zakryt;
  }

  private Zapisat(): void {
    if (this.zakryt || !this.laba) return;
    const t = Upakovat(this.laba.Sostoyanie());
    if (t === this.zapisano) return;
    if (this.Zadat('cmi.suspend_data', t)) this.zapisano = t;
    else this.laba.Soobshchit(`СДО не приняла состояние работы (${this.oshibka}).`);
    this.nesohraneno = true;
    if (!this.tainerSohraneniya)
      this.tainerSohraneniya = window.setTimeout(() => {
        this.tainerSohraneniya = 0;
        this.Sohranit();
      }, 10000);
  }

  private Sohranit(): void {
    if (this.zakryt) return;
    window.clearTimeout(this.tainerZapisi);
    this.tainerZapisi = 0;
    this.Zapisat();
    if (!this.nesohraneno) return;
    this.nesohraneno = false;
    window.clearTimeout(this.tainerSohraneniya);
    this.tainerSohraneniya = 0;
    if (!this.Vyzov('LMSCommit', () => this.api.LMSCommit('')))
      this.laba?.Soobshchit(`СДО не сохранила работу (${this.oshibka}).`);
  }

  // The page goes: the last state and the time spent, then LMSFinish, which stores them (a commit
  // of its own would be a request the browser no longer lets through while a page is going).
  private Zakryt(): void {
    if (this.zakryt) return;
    window.clearTimeout(this.tainerZapisi);
    window.clearTimeout(this.tainerSohraneniya);
    this.Zapisat();
    this.Zadat('cmi.core.session_time', Vremya(performance.now() - this.nachalo));
    this.Zadat('cmi.core.exit', 'suspend');
    this.zakryt = true;
    this.Vyzov('LMSFinish', () => this.api.LMSFinish(''));
  }

  // ---- Calls into the LMS, each checked; whatever the LMS does, nothing is thrown to the page.

  private oshibka = '';

  private Vyzov(imya: string, f: () => unknown): boolean {
    let r: unknown;
    try {
      r = f();
    } catch (e) {
      // (an error of the LMS's frame is no Error of this one)
      const m = typeof e === 'object' && e !== null && 'message' in e ? (e as { message: unknown }).message : e;
      this.oshibka = `${imya}: ${String(m)}`;
      return false;
    }
    if (r === true || r === 'true') return true;
    this.oshibka = `${imya}: ${this.Oshibka()}`;
    return false;
  }

  private Oshibka(): string {
    try {
      const kod = String(this.api.LMSGetLastError());
      const tekst = String(this.api.LMSGetErrorString(kod) ?? '');
      return tekst ? `ошибка ${kod}, ${tekst}` : `ошибка ${kod}`;
    } catch {
      return 'ошибка без описания';
    }
  }

  private Poluchit(element: string): string | null {
    try {
      const v = this.api.LMSGetValue(element);
      const kod = String(this.api.LMSGetLastError());
      return kod === '0' || kod === '' ? String(v ?? '') : null;
    } catch {
      return null;
    }
  }

  private Zadat(element: string, value: string): boolean {
    return this.Vyzov('LMSSetValue', () => this.api.LMSSetValue(element, value));
  }
}
