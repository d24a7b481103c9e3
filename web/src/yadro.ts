// The core as WebAssembly: the module's loader and the lab object it gives (see src/bind/WebLab.h).

// The words the core holds for the dialogs and the report window (WebLab::Slova).
export interface Slova {
  podskazkaVarianta: string;
  podskazkaTemy: string;
  zagolovokTemy: string;
  nachnite: string;
  vvedite: string;
  izmenilis: string;
  vosstanovleny: string;
  vosstanovlenyRanshe: string;
  cvetaVerdiktov: Record<string, string>;
}

export type Izmeritel = (punkty: number, tekst: string) => number[];

export interface WebLab {
  PuskBtnClick(): void;
  WarBtnClick(spin: number): void;
  ThemeClick(tema: number): void;
  WarZakryt(spin: number): void;
  PrWozwrMMClick(): void;
  PrWichMMClick(): void;
  WidKomanda(fazUWid: boolean, fazIWid: boolean): void;
  XPeremMMClick(): void;
  YPeremMMClick(): void;
  XPeremSBChange(position: number): void;
  YPeremSBChange(position: number): void;
  ZadMMClick(ok: boolean, value: number): void;
  BtnZadClick(): void;
  BtnNClick(): void;
  ShagStroki(row: number, up: boolean): boolean;
  IzmenLabClick(row: number): void;
  FormMouseDown(left: boolean): void;
  FormMouseMove(x: number, y: number): void;
  FormMouseUp(left: boolean): void;
  FormDblClick(): void;
  PMPeremClick(): void;
  PMRazmClick(): void;
  SdvigKartiny(dx: number, dy: number, masht: number): void;
  Pererisovka(): void;
  PrimenitAdres(adres: string): string;
  // The part of the picture to show [x, y, w, h] (w 0: none); izmerit(points, text) gives [w, h].
  RisunokTeorii(put: string, izmerit: Izmeritel): number[];
  RisunokDlyaFaila(izmerit: Izmeritel): number[];
  OtchetTekst(familiya: string, gruppa: string, teksty: string, god: number, mesyac: number, den: number,
    chas: number, minuta: number): string;
  OknoZadaniya(): string; // the task window's places, layout and given-value line (zadanie.ts)
  NastroikaNZad(): string; // the task dialog's {caption, maksimum, znachenie}, "" before a theme
  Operacii(): Int32Array;
  Teksty(): string;
  ZabytOperacii(): void;
  Podpisi(): string;
  Vidimost(): string;
  Chisla(): number[];
  Masht(): number;
  FZadanCaption(): string;
  Zapis(): string;
  JsonTekst(): string;
  OtvetyTekst(teksty: string): string;
  Velichiny(): string;
  Proverit(teksty: string): string;
  ZadanieHtml(baity: Uint8Array): string; // the task text as HTML; "\u0000" + the reason when refused
  delete(): void;
}

export interface Yadro {
  WebLab: {
    new (): WebLab;
    ImenaMetok(): string;
    Temy(): string;
    Cveta(): string;
    Legendy(): string;
    Slova(): string;
    OtkryvaetsyaZagolovkom(tekst: string, nomer: number): boolean;
    KlyuchTekst(adres: string): string;
  };
}

// Indices of WebLab.Chisla().
export const enum N {
  UpD1 = 0, // position, min, max, increment, visible; UpD2 at 5, UpD3 at 10
  BevLeft = 15,
  BevTop,
  PMenu,
  Zastavka,
  PeremRej,
  RazmRej,
  MyshNagat,
  NomWar,
  NomZad,
  Tema,
  XPerem,
  YPerem,
  FazUWid,
  FazIWid,
  Zadanii,
}

type Fabrika = (opcii: { locateFile?: (put: string) => string }) => Promise<Yadro>;

// The module: the one of the single file carries its WebAssembly inside; the served folder's
// loads elektr-core.wasm from beside the page.
export async function ZagruzitYadro(fabrika: Fabrika): Promise<Yadro> {
  return fabrika({ locateFile: (put: string) => new URL(put, document.baseURI).href });
}

// The texts typed, as the core takes them: joined by U+001F.
export function Soedinit(teksty: string[]): string {
  return teksty.map((t) => t.replace(/\u001f/g, ' ')).join('\u001f');
}
