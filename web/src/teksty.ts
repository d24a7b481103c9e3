// The task texts and the theory and help texts: inside the page (the single file) or beside it
// (the served folder, the same Zadan/ and Teoriya/ as the desktop's).

export interface Baity {
  baity?: Uint8Array;
  oshibka?: string; // why it could not be read, in the words of the interface
}

export interface Teksty {
  Baity(put: string): Promise<Baity>;
  Tekst(put: string): Promise<{ tekst?: string; oshibka?: string }>;
}

// The texts embedded at build time, by their path: a UTF-8 page as its text, any other file as its
// bytes, one character a byte.
export type Vstroennye = Record<string, { tekst?: string; baity?: string }>;

export function VstroennyeTeksty(dannye: Vstroennye): Teksty {
  const fail = (put: string) => (Object.prototype.hasOwnProperty.call(dannye, put) ? dannye[put] : undefined);
  const baity = (put: string): Baity => {
    const f = fail(put);
    if (!f) return { oshibka: 'такого файла нет' };
    if (f.tekst !== undefined) return { baity: new TextEncoder().encode(f.tekst) };
    const s = f.baity ?? '';
    const a = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) a[i] = s.charCodeAt(i);
    return { baity: a };
  };
  return {
    Baity: async (put) => baity(put),
    Tekst: async (put) => {
      const f = fail(put);
      if (f?.tekst !== undefined) return { tekst: f.tekst };
      const b = baity(put);
      return b.baity ? { tekst: new TextDecoder('utf-8').decode(b.baity) } : { oshibka: b.oshibka };
    },
  };
}

// Files above this size are not shown (as the desktop's readers refuse them).
const PREDEL = 4 * 1024 * 1024;

// The texts fetched from beside the page.
export function TekstyRyadom(): Teksty {
  const baity = async (put: string): Promise<Baity> => {
    let r: Response;
    try {
      r = await fetch(new URL(put, document.baseURI).href, { cache: 'no-cache' });
    } catch {
      return { oshibka: 'нет связи с сервером страницы' };
    }
    if (r.status === 404) return { oshibka: 'такого файла нет' };
    if (!r.ok) return { oshibka: `сервер ответил ${r.status} ${r.statusText}`.trim() };
    const b = new Uint8Array(await r.arrayBuffer());
    if (b.length > PREDEL) return { oshibka: `файл больше ${PREDEL / 1024} КиБ (${b.length} байт)` };
    return { baity: b };
  };
  return {
    Baity: baity,
    Tekst: async (put) => {
      const b = await baity(put);
      return b.baity ? { tekst: new TextDecoder('utf-8').decode(b.baity) } : { oshibka: b.oshibka };
    },
  };
}
