// The page's benchmark in Chromium: from opening the single file to the title screen (median of
// page loads), from "Пуск" to the first lab frame and from an arrow click to the repainted picture
// and panels (medians of repetitions in the page), and the sizes of what is served.
// Usage: node web/bench/bench.mjs OUT [REPEATS]   (OUT as tools/build-web.sh wrote it)
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const out = path.resolve(process.argv[2] ?? 'build/web');
const n = Number(process.argv[3] ?? 200);
const b = await chromium.launch({ executablePath: process.env.ELEKTR_CHROMIUM ?? '/usr/bin/chromium' });
const p = await b.newPage({ viewport: { width: 1366, height: 657 } });
const url = pathToFileURL(path.join(out, 'elektr.html')).href;
const mediana = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const otkrytie = [];
for (let i = 0; i < Math.min(n, 50); ++i) {
  await p.goto(url);
  await p.evaluate(() => window.elektr.ready);
  otkrytie.push(await p.evaluate(() => performance.getEntriesByName('elektr-titul')[0].startTime));
}
const r = await p.evaluate((k) => window.elektr.bench(k), n);
await b.close();
const sizes = JSON.parse(fs.readFileSync(path.join(out, 'sizes.json'), 'utf8'));
const kb = (x) => (x / 1024).toFixed(0);
console.log(`open to title, interactive: median ${mediana(otkrytie).toFixed(1)} ms over ${otkrytie.length} loads`);
console.log(`"Пуск" to the first lab frame: median ${r.pusk_median_ms.toFixed(2)} ms, p99 ${r.pusk_p99_ms.toFixed(2)} ms`);
console.log(`arrow click to repainted picture and panels: median ${r.shag_median_ms.toFixed(2)} ms, p99 ${r.shag_p99_ms.toFixed(2)} ms`);
console.log(`sizes: script ${kb(sizes.script)} KiB, WebAssembly ${kb(sizes.wasm)} KiB, single file ${kb(sizes.single)} KiB ` +
  `(${kb(sizes.single - sizes.fonts * 4 / 3)} KiB without the fonts)`);
