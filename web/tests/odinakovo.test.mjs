// The page and the desktop program give the same picture record and JSON for every lab the desktop
// renders headless: every theme, variant and task, views, scales, offsets and stepped rows; the
// same answers list; and refuse the same addresses in the same words.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { binary, fileUrl, Otkryt, Stranica, Zakryt } from './brauzer.mjs';

after(Zakryt);

const TASKS = { POST: 2, POSL: 2, PARA: 2, REZI: 4, ZWEZNn: 4, ZWEZNo: 6 };

// Each case: the options as the address writes them ([name, value] pairs).
function Sluchai() {
  const s = [];
  for (const [theme, k] of Object.entries(TASKS)) {
    for (let v = 1; v <= 10; ++v) for (let t = 1; t <= k; ++t) s.push([['theme', theme], ['variant', v], ['task', t]]);
    for (const view of ['lin', 'fazu', 'fazi', 'all']) s.push([['theme', theme], ['variant', 3], ['view', view]]);
    for (const m of ['0.25', '0.7', '1.5', '4', '1e10']) s.push([['theme', theme], ['variant', 4], ['masht', m]]);
    for (const [x, y] of [[0, 0], [300, 100], [-200, 500]]) s.push([['theme', theme], ['variant', 5], ['xperem', x], ['yperem', y]]);
    for (const sets of [['UpD1=0'], ['UpD1=1000'], ['UpD2=150', 'UpD3=7'], ['UpD3=999', 'UpD2=-5']])
      s.push([['theme', theme], ['variant', 6], ...sets.map((x) => ['set', x])]);
    s.push([['theme', theme], ['variant', 6], ['task', 2], ['set', 'UpD1=37'], ['set', 'UpD2=61'], ['set', 'UpD3=3']]);
    s.push([['theme', theme], ['variant', 7], ['task', 2], ['set', 'UpD1=230'], ['view', 'fazi'], ['masht', '2.5'], ['xperem', 400]]);
  }
  return s;
}

const Adres = (c) => '#' + c.map(([n, v]) => `${n}=${encodeURIComponent(String(v))}`).join('&');
const Argumenty = (c) => c.map(([n, v]) => `--${n}=${v}`);

// The desktop's outputs of one case: record, JSON, answers and its error line.
function Desktop(args, dir, i) {
  const f = (e) => path.join(dir, `${i}.${e}`);
  return new Promise((resolve) => {
    execFile(binary, [...args, '--canvas', f('canvas'), '--json', f('json'), '--answers', f('answers')],
      { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C' }, cwd: dir },
      (err, stdout, stderr) => {
        const read = (e) => (fs.existsSync(f(e)) ? fs.readFileSync(f(e), 'utf8') : null);
        resolve({ rc: err ? err.code : 0, stderr, canvas: read('canvas'), json: read('json'), answers: read('answers') });
      });
  });
}

async function VseDesktop(cases) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-web-'));
  const res = new Array(cases.length);
  let next = 0;
  const workers = Array.from({ length: Math.max(2, Math.min(6, os.cpus().length)) }, async () => {
    while (next < cases.length) {
      const i = next++;
      res[i] = await Desktop(Argumenty(cases[i]), dir, i);
    }
  });
  await Promise.all(workers);
  fs.rmSync(dir, { recursive: true, force: true });
  return res;
}

async function VPage(p, cases) {
  return p.evaluate(async (adresa) => {
    const r = [];
    for (const a of adresa) {
      location.hash = a;
      await window.elektr.ready;
      r.push({ record: window.elektr.record(), json: window.elektr.json(), answers: window.elektr.answers(), message: window.elektr.message() });
    }
    return r;
  }, cases.map(Adres));
}

test('every lab the desktop renders headless: the same record, JSON and answers', async () => {
  const cases = Sluchai();
  const [desk, p] = await Promise.all([VseDesktop(cases), Stranica()]);
  await Otkryt(p, fileUrl());
  const page = await VPage(p, cases);
  let sravneno = 0;
  for (let i = 0; i < cases.length; ++i) {
    const d = desk[i], w = page[i], imya = Adres(cases[i]);
    if (d.rc !== 0) {
      // Refused: the page says the desktop's words and stays on the title screen.
      const slova = d.stderr.trim().replace(/^elektr: /, '');
      assert.ok(w.message.includes(slova), `${imya}: page says "${w.message}", desktop "${slova}"`);
      assert.match(w.json, /"Zastavka": true/, `${imya}: the title screen`);
      continue;
    }
    assert.equal(w.record, d.canvas, `${imya}: the record`);
    assert.equal(w.json, d.json, `${imya}: the JSON`);
    assert.equal(w.answers, d.answers, `${imya}: the answers`);
    ++sravneno;
  }
  assert.ok(sravneno >= 300, `compared ${sravneno} labs`);
  await p.Zakryt();
});

test('answers given in the address are judged as the desktop judges them', async () => {
  const cases = [];
  for (const [theme, k] of Object.entries(TASKS)) {
    // The exact values of the desktop's list, some near, some far, some written with a comma.
    const base = [['theme', theme], ['variant', 2], ['task', k]];
    const d0 = await Desktop(Argumenty(base), fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-web-')), 0);
    const q = JSON.parse(d0.answers);
    const given = q.slice(0, 6).map((x, i) => {
      const v = [x.value, x.value * 1.02, x.value * 1.5 + 0.1, -x.value, x.value * 0.97, 0][i];
      return ['given', `${x.name}=${i % 2 ? String(v).replace('.', ',') : String(v)}`];
    });
    cases.push([...base, ...given]);
  }
  const [desk, p] = await Promise.all([VseDesktop(cases), Stranica()]);
  await Otkryt(p, fileUrl());
  const page = await VPage(p, cases);
  for (let i = 0; i < cases.length; ++i) {
    assert.equal(desk[i].rc, 0, desk[i].stderr);
    assert.equal(page[i].answers, desk[i].answers, Adres(cases[i]));
    assert.match(page[i].answers, /"верно"/);
  }
  await p.Zakryt();
});

test('a malformed address is one line in the words of the options, and the title screen', async () => {
  const bad = [
    [['colour', 'red']], [['theme', 'PARA'], ['variant', 3], ['theme', 'POSL']], [['theme', 'PARA'], ['variant', 11]],
    [['theme', 'PARA'], ['variant', 3], ['task', 9]], [['theme', 'ZWEZNo'], ['variant', 3], ['set', 'UpD3=5']],
    [['theme', 'PARA'], ['variant', 3], ['view', 'side']], [['theme', 'PARA'], ['variant', 3], ['masht', '-2']],
    [['theme', 'PARA'], ['variant', 3], ['given', 'I9=1']], [['theme', 'PARA'], ['variant', 3], ['given', 'I1=abc']],
    [['variant', 3]],
  ];
  const desk = await VseDesktop(bad);
  const p = await Stranica();
  for (let i = 0; i < bad.length; ++i) {
    await Otkryt(p, fileUrl(Adres(bad[i])));
    const slova = desk[i].stderr.trim().replace(/^elektr: /, '');
    assert.notEqual(desk[i].rc, 0);
    const line = p.locator('.soobshchenie');
    await line.waitFor({ state: 'visible' });
    const tekst = await line.textContent();
    assert.ok(tekst.includes(slova), `${Adres(bad[i])}: "${tekst}" / "${slova}"`);
    assert.equal(tekst.split('\n').length, 1);
    assert.ok(await p.getByRole('button', { name: 'Пуск' }).isVisible(), 'the title screen with "Пуск"');
    assert.match(await p.evaluate(() => window.elektr.json()), /"Zastavka": true/);
  }
  await p.Zakryt();
});
