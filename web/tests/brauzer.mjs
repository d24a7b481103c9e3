// Test helpers: the system's Chromium driven by playwright-core, the built page from a file or
// from a local server, and every console error or unhandled rejection counted as a failure.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The page built by tools/build-web.sh OUT, and the desktop program built beside it.
export const out = path.resolve(process.env.ELEKTR_WEB_OUT ?? path.join(root, 'build/web'));
export const binary = path.resolve(process.env.ELEKTR_BINARY ?? path.join(root, 'build/elektr'));

export function NaitiChromium() {
  if (process.env.ELEKTR_CHROMIUM) return process.env.ELEKTR_CHROMIUM;
  for (const imya of ['chromium', 'chromium-browser', 'google-chrome'])
    try {
      return execFileSync('sh', ['-c', `command -v ${imya}`], { encoding: 'utf8' }).trim();
    } catch {
      // the next name
    }
  throw new Error('no chromium on PATH: set ELEKTR_CHROMIUM');
}

let brauzer = null;
export async function Brauzer() {
  brauzer ??= await chromium.launch({ executablePath: NaitiChromium() });
  return brauzer;
}
export async function Zakryt() {
  await brauzer?.close();
  brauzer = null;
}

// A page whose console errors and unhandled rejections fail the test at Proverit(); `dopustit`
// lists the errors a test asks for (the browser's line for a file the server does not have).
export async function Stranica(opcii = {}, dopustit = []) {
  const b = await Brauzer();
  const kontekst = await b.newContext({ viewport: { width: 1366, height: 657 }, ...opcii });
  const p = await kontekst.newPage();
  p.setDefaultTimeout(10000);
  const oshibki = [];
  p.on('console', (m) => {
    if (m.type() === 'error' && !dopustit.some((r) => r.test(m.text()))) oshibki.push(`console: ${m.text()}`);
  });
  p.on('pageerror', (e) => oshibki.push(`page error: ${e.message}`));
  p.Proverit = () => assert.deepEqual(oshibki, [], 'console errors or unhandled rejections');
  p.Zakryt = async () => {
    p.Proverit();
    await kontekst.close();
  };
  return p;
}

export const fileUrl = (hash = '') => pathToFileURL(path.join(out, 'elektr.html')).href + hash;

// Opens the page at an address and waits for it to be ready.
export async function Otkryt(p, url) {
  await p.goto(url);
  await p.evaluate(() => window.elektr.ready);
}

const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.txt': 'text/plain', '.json': 'application/json',
};
// A static server of the built folder (or `papka`) on 127.0.0.1; `bez` lists paths it answers 404
// for; `zapros(req, res)` answers the requests it wants first (true when it did).
export async function Server(bez = [], { papka, zapros } = {}) {
  const site = papka ?? path.join(out, 'site');
  const s = http.createServer((req, res) => {
    if (zapros?.(req, res)) return;
    const u = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const f = path.join(site, u === '/' ? 'index.html' : u);
    if (!f.startsWith(site) || bez.includes(u) || !fs.existsSync(f) || fs.statSync(f).isDirectory()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': MIME[path.extname(f)] ?? 'application/octet-stream' });
    fs.createReadStream(f).pipe(res);
  });
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  // The browser keeps its connections open: they are closed with the server.
  return {
    url: `http://127.0.0.1:${s.address().port}/`,
    close: () => new Promise((r) => {
      s.close(r);
      s.closeAllConnections();
    }),
  };
}

// A top item of the menu bar by its caption.
export const VerhMenu = (p, tekst) => p.locator(`.menu-bar > .menu-verh:has(> span:text-is("${tekst}"))`);
// An item of an open menu list by its caption.
export const PunktMenu = (p, tekst) => p.locator(`.menu-punkt:visible:has(> .menu-tekst:text-is("${tekst}"))`);
