// The page's benchmark: medians of performance.now() over repetitions, each ending with the
// picture painted and the panels laid out.

import type { DialogVarianta } from './dialogi';
import type { GlavnoeOkno } from './okno';

// What the benchmark drives of a page: the lab window and the variant dialog.
export interface StranicaZamera {
  okno: Pick<GlavnoeOkno, 'PuskBtnClick' | 'StepRow' | 'el' | 'holst'>;
  war: Pick<DialogVarianta, 'WarBtn' | 'ThemeButton'>;
}

export interface Zamer {
  otkrytie: number; // ms from the page's navigation to the title screen drawn and the page interactive
  skript: number; // of that, from the script's start (WebAssembly compiled, fonts loaded, lab built)
}

function Mediana(a: number[]): number {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}
function P99(a: number[]): number {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * 0.99))] : NaN;
}

// Forces the layout of what a handler changed and the painting of the canvas (a pixel read back
// waits for it), so that their cost is counted; the canvas would otherwise pile its operations up
// over the repetitions and paint them all at once.
function Vylozhit(s: StranicaZamera): void {
  void s.okno.el.offsetHeight;
  s.okno.holst.canvas.getContext('2d')?.getImageData(0, 0, 1, 1);
}

// From "Пуск" through "Дальше" and a theme button to the first frame of the lab, and from an arrow
// click to the repainted picture and panels. `novaya` builds a fresh page on the title screen.
export async function Izmerit(povtorov: number, novaya: () => StranicaZamera, zamer: Zamer): Promise<Record<string, number>> {
  const pusk: number[] = [];
  for (let i = 0; i < povtorov; ++i) {
    const s = novaya();
    const t0 = performance.now();
    const konec = s.okno.PuskBtnClick();
    s.war.WarBtn.click();
    s.war.ThemeButton(2).click();
    await konec;
    Vylozhit(s);
    pusk.push(performance.now() - t0);
  }
  const s = novaya();
  const nachalo = s.okno.PuskBtnClick();
  s.war.WarBtn.click();
  s.war.ThemeButton(2).click();
  await nachalo;
  const shag: number[] = [];
  for (let i = 0; i < povtorov; ++i) {
    const t0 = performance.now();
    s.okno.StepRow(2, i % 2 === 0);
    Vylozhit(s);
    shag.push(performance.now() - t0);
  }
  return {
    otkrytie_ms: zamer.otkrytie,
    skript_ms: zamer.skript,
    pusk_median_ms: Mediana(pusk),
    pusk_p99_ms: P99(pusk),
    shag_median_ms: Mediana(shag),
    shag_p99_ms: P99(shag),
  };
}
