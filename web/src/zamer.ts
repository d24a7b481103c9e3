// The page's benchmark: medians of performance.now() over repetitions, each ending with the
// picture painted and the panels laid out.

import type { Stranica } from './main';

export interface Zamer {
  otkrytie: number; // ms from the script's start to the title screen drawn
}

function Mediana(a: number[]): number {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}
function P99(a: number[]): number {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * 0.99))] : NaN;
}

// Forces the layout of what a handler changed, so that its cost is counted.
function Vylozhit(s: Stranica): void {
  void s.okno.el.offsetHeight;
}

// From "Пуск" through "Дальше" and a theme button to the first frame of the lab, and from an arrow
// click to the repainted picture and panels. `novaya` builds a fresh page on the title screen.
export async function Izmerit(povtorov: number, novaya: () => Stranica, zamer: Zamer): Promise<Record<string, number>> {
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
    navigaciya_ms: performance.now() >= 0 ? (performance.getEntriesByName('elektr-titul')[0]?.startTime ?? NaN) : NaN,
    pusk_median_ms: Mediana(pusk),
    pusk_p99_ms: P99(pusk),
    shag_median_ms: Mediana(shag),
    shag_p99_ms: P99(shag),
  };
}
