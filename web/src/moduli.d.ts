// The modules the build provides: the core's loader and the texts embedded in the single file.
declare module 'elektr:yadro' {
  import type { Yadro } from './yadro';
  const fabrika: (opcii: { locateFile?: (put: string) => string }) => Promise<Yadro>;
  export default fabrika;
}
declare module 'elektr:dannye' {
  // Each file by its path ("Zadan/PARAZad1.txt"); null: read them from beside the page.
  export const dannye: Record<string, { tekst?: string; baity?: string }> | null;
}
