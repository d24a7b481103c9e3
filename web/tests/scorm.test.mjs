// The lab as a SCORM 1.2 package inside an LMS: the zip and its manifest; the page in an LMS's
// frame with scorm-again's runtime as the API (from 127.0.0.1 and from file://), a lab done,
// checked, left and taken up again; the search for the API; the suspend data at its limit; an LMS
// that fails.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { NaitiChromium, out, root, Server, Stranica, Zakryt } from './brauzer.mjs';

after(Zakryt);

const paketJs = path.join(root, 'web/paket.mjs');
const core = path.join(root, 'build-web');
const PREDEL = 4096;

// The LMS's folder: its page, scorm-again's browser script, and the package unpacked in paket/
// (PARA, task 2, passed at 50 %).
let lms;
before(() => {
  lms = fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-lms-'));
  fs.copyFileSync(path.join(out, 'elektr.html'), path.join(lms, 'elektr.html'));
  execFileSync('node', [paketJs, core, lms, '--theme', 'PARA', '--task', '2', '--pass', '50']);
  fs.mkdirSync(path.join(lms, 'paket'));
  execFileSync('unzip', ['-q', path.join(lms, 'elektr-scorm.zip'), '-d', path.join(lms, 'paket')]);
  fs.copyFileSync(path.join(root, 'web/tests/scorm-lms.html'), path.join(lms, 'index.html'));
  fs.copyFileSync(path.join(root, 'web/node_modules/scorm-again/dist/scorm12.min.js'), path.join(lms, 'scorm12.min.js'));
});
after(() => fs.rmSync(lms, { recursive: true, force: true }));

// The LMS's page with its settings (see scorm-lms.html); the package's page once it is ready.
async function Lms(p, url, nastroiki = {}) {
  if (p.url() !== 'about:blank') await p.goto('about:blank'); // a new page, not a new hash
  await p.goto(`${url}#${encodeURIComponent(JSON.stringify(nastroiki))}`);
  return nastroiki.okno ? null : Sco(p);
}
async function Sco(p) {
  for (let t = 0; t < 200; ++t) {
    const f = p.frames().find((x) => x.url().includes('paket/elektr.html'));
    if (f) return Gotov(f);
    await p.waitForTimeout(25);
  }
  throw new Error('the package page never came');
}
async function Gotov(f) {
  await f.waitForFunction(() => window.elektr?.ready);
  await f.evaluate(() => window.elektr.ready);
  return f;
}
const Cmi = (p) => p.evaluate(() => window.API.renderCMIToJSONObject().cmi);
const Json = async (f) => JSON.parse(await f.evaluate(() => window.elektr.json()));
const Laba = (j) => ({ state: ['Tema', 'NomWar', 'NomZad', 'XPerem', 'YPerem', 'Masht'].map((k) => j.state[k]), updown: j.updown });

// "Пуск", the variant, "Дальше": the package's one lab starts with its task.
async function Nachat(f, variant) {
  await f.locator('[data-imya="PuskBtn"]').click();
  const war = f.locator('.panel[data-imya="Вариант"]');
  await war.waitFor();
  const spin = war.locator('.spin');
  while (Number(await spin.textContent()) < variant) await spin.locator('.strelka.verh').click();
  return war;
}
// The report window's fields: `vernyh` right answers, the others wrong; then "Проверить".
async function Otvetit(f, vernyh) {
  await f.evaluate(() => window.elektr.page().otchet.Otkryt());
  const otvety = JSON.parse(await f.evaluate(() => window.elektr.answers()));
  for (const [i, q] of otvety.entries())
    await f.locator(`#Otvet_${q.name}`).fill(i < vernyh ? String(q.value).replace('.', ',') : '-1');
  await f.locator('.panel[data-imya="Отчёт"]').getByRole('button', { name: 'Проверить' }).click();
  return otvety.length;
}

// A server of the LMS's folder on 127.0.0.1 that takes commits at /commit (and refuses them at
// /commit-500).
async function ServerLms() {
  const commits = [];
  const srv = await Server([], {
    papka: lms,
    zapros: (req, res) => {
      if (!req.url.startsWith('/commit')) return false;
      let b = '';
      req.on('data', (c) => (b += c));
      req.on('end', () => {
        const status = req.url.startsWith('/commit-500') ? 500 : 200;
        if (status === 200) commits.push(JSON.parse(b));
        res.writeHead(status, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify({ result: status === 200, errorCode: status === 200 ? 0 : 101 }));
      });
      return true;
    },
  });
  return { ...srv, commits, index: srv.url + 'index.html' };
}

test('the package: the manifest at the root of the zip, well-formed, with what SCORM 1.2 asks; the page it names inside', () => {
  const fixed = path.join(lms, 'elektr-scorm.zip');
  for (const [zip, id, zagolovok, nastroiki] of [
    [path.join(out, 'elektr-scorm.zip'), 'org.elektrlab.Elektr', 'Электротехника: лабораторные работы',
      { tema: null, zadanie: null, prohodnoi: 100 }],
    [fixed, 'org.elektrlab.Elektr.PARA.2', 'Электротехника: Параллельное включение R,L,C, задание 2',
      { tema: 'PARA', zadanie: 2, prohodnoi: 50 }],
  ]) {
    const imena = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).trim().split('\n');
    assert.deepEqual(imena.sort(), ['elektr.html', 'imsmanifest.xml'], zip);
    const manifest = execFileSync('unzip', ['-p', zip, 'imsmanifest.xml']);
    const xml = (args) => spawnSync('xmllint', [...args, '-'], { input: manifest, encoding: 'utf8' });
    assert.equal(xml(['--noout']).status, 0, `${zip}: well-formed: ${xml(['--noout']).stderr}`);
    const x = (e) => xml(['--xpath', `string(${e})`]).stdout.trim();
    const el = (put) => put.split('/').map((n) => (n === '' ? '' : `*[local-name()='${n}']`)).join('/');
    const adlcp = "@*[local-name()='scormtype' and namespace-uri()='http://www.adlnet.org/xsd/adlcp_rootv1p2']";
    const m = el('/manifest');
    assert.equal(x(`${m}/@identifier`), id);
    assert.equal(x(`namespace-uri(${m})`), 'http://www.imsproject.org/xsd/imscp_rootv1p1p2');
    assert.equal(x(el('/manifest/metadata/schema')), 'ADL SCORM');
    assert.equal(x(el('/manifest/metadata/schemaversion')), '1.2');
    assert.equal(x(`${el('/manifest/metadata/lom/general/language')}`), 'ru');
    const org = x(el('/manifest/organizations') + '/@default');
    assert.ok(org, 'organizations name a default');
    const o = `${el('/manifest/organizations/organization')}[@identifier='${org}']`;
    assert.equal(x(`${o}/*[local-name()='title']`), zagolovok);
    assert.equal(x(`count(${o}/*[local-name()='item'])`), '1', 'one item');
    const res = x(`${o}/*[local-name()='item']/@identifierref`);
    const r = `${el('/manifest/resources/resource')}[@identifier='${res}']`;
    assert.equal(x(`count(${el('/manifest/resources/resource')})`), '1', 'one SCO');
    assert.equal(x(`${r}/@type`), 'webcontent');
    assert.equal(x(`${r}/${adlcp}`), 'sco');
    const href = x(`${r}/@href`);
    assert.ok(imena.includes(href), `the page it names, ${href}, is in the zip`);
    assert.equal(x(`${r}/*[local-name()='file']/@href`), href);
    const stranica = execFileSync('unzip', ['-p', zip, href], { encoding: 'utf8', maxBuffer: 1 << 26 });
    const paket = stranica.match(/<script type="application\/json" id="elektr-paket">(.*?)<\/script>/);
    assert.deepEqual(JSON.parse(paket[1]), nastroiki, 'the settings inside the page');
  }
});

test('the package\'s options refused with the reason, before anything is built when they can be', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-paket-'));
  fs.copyFileSync(path.join(out, 'elektr.html'), path.join(dir, 'elektr.html'));
  for (const [opcii, soobshenie] of [
    [['--theme', 'PARX'], /unknown theme code: PARX/],
    [['--theme', 'PARA', '--task', '3'], /--scorm-theme PARA --scorm-task 3: task of PARA must be 1\.\.2: 3/],
    [['--task', '2'], /--scorm-task needs --scorm-theme/],
    [['--pass', '101'], /--scorm-pass 101: a whole number 0\.\.100 is needed/],
    [['--pass', '5O'], /--scorm-pass 5O/],
  ]) {
    const r = spawnSync('node', [paketJs, core, dir, ...opcii], { encoding: 'utf8' });
    assert.equal(r.status, 2, opcii.join(' '));
    assert.match(r.stderr, soobshenie);
  }
  assert.ok(!fs.existsSync(path.join(dir, 'elektr-scorm.zip')), 'no package written');
  fs.rmSync(dir, { recursive: true });
  const r = spawnSync(path.join(root, 'tools/build-web.sh'), ['--scorm-pass', '-3', dir], { encoding: 'utf8' });
  assert.equal(r.status, 2);
  assert.match(r.stderr, /--scorm-pass -3: a whole number 0\.\.100 is needed/);
  assert.ok(!fs.existsSync(dir), 'refused before the build');
});

test('in the LMS from 127.0.0.1: a lab done as a student, checked, left, and found as it was', async (t) => {
  const srv = await ServerLms();
  t.after(() => srv.close());
  const p = await Stranica();
  let f = await Lms(p, srv.index, { commit: srv.url + 'commit' });
  assert.deepEqual(await p.evaluate(() => window.vyzovy), ['LMSInitialize']);
  assert.equal((await Cmi(p)).core.lesson_status, 'incomplete');

  // The package's lab: the variant dialog names it and offers no theme; "Дальше" starts it.
  const war = await Nachat(f, 7);
  assert.equal(await war.locator('.panel-imya').textContent(), 'Вариант — Параллельное включение R,L,C, задание 2');
  assert.equal(await war.locator('.knopka:visible').count(), 1, '"Дальше" alone');
  await war.getByRole('button', { name: 'Дальше' }).click();
  await war.waitFor({ state: 'hidden' });
  assert.equal(await f.locator('.panel[data-imya="Задание"] .panel-imya').textContent(), 'Задание 2');
  let j = await Json(f);
  assert.deepEqual([j.state.Tema, j.state.NomWar, j.state.NomZad], ['PARA', 7, 2]);
  for (const imya of ['ZadMM', 'BtnN']) assert.ok(!(await f.locator(`[data-imya="${imya}"]`).isVisible()), `${imya} hidden`);
  await f.locator('.panel[data-imya="Задание"] .panel-zakryt').click();
  await f.locator('.strelki').nth(1).locator('.verh').click();
  await f.locator('.strelki').nth(0).locator('.niz').click();

  // The name from the LMS in the report; the group typed; half the answers less one: failed.
  await f.evaluate(() => window.elektr.page().otchet.Otkryt());
  assert.equal(await f.locator('#FamiliyaED').inputValue(), 'Иванова Анна');
  await f.locator('#GruppaED').fill('ЭТ-21');
  const n = JSON.parse(await f.evaluate(() => window.elektr.answers())).length;
  const k = Math.ceil(n / 2);
  await Otvetit(f, k - 1);
  let c = srv.commits.at(-1);
  assert.deepEqual([c.cmi.core.score, c.cmi.core.lesson_status], [{ raw: String(k - 1), min: '0', max: String(n) }, 'failed']);
  // Half of them: passed, committed at once.
  await Otvetit(f, k);
  c = srv.commits.at(-1);
  assert.deepEqual([c.cmi.core.score, c.cmi.core.lesson_status], [{ raw: String(k), min: '0', max: String(n) }, 'passed']);
  assert.equal(await f.locator('.otchet-stroka').textContent(), `верно ${k} из ${n}`);
  const teksty = await f.evaluate(() => window.elektr.page().otchet.Teksty());
  j = await Json(f);

  // The student leaves: the page finishes the session, the LMS has the lab in its suspend data.
  const commitov = srv.commits.length;
  await p.goto('about:blank');
  for (let i = 0; i < 100 && srv.commits.length === commitov; ++i) await new Promise((r) => setTimeout(r, 20));
  c = srv.commits.at(-1);
  assert.ok(srv.commits.length > commitov, 'the last commit, at LMSFinish');
  assert.equal(c.cmi.core.exit, 'suspend');
  assert.match(c.cmi.core.session_time, /^\d{2,4}:\d\d:\d\d(\.\d\d?)?$/);
  assert.notEqual(c.cmi.core.session_time.replace(/[0:.]/g, ''), '', 'time spent');
  assert.ok(c.cmi.suspend_data.length <= PREDEL);
  const s = JSON.parse(c.cmi.suspend_data);
  assert.deepEqual(s.slice(1, 4), ['PARA', 7, 2]);

  // Back again: the LMS gives the saved data; the lab, its rows, the answers and names as they were.
  const cmi = { suspend_data: c.cmi.suspend_data, core: { lesson_status: 'passed', entry: 'resume', score: c.cmi.core.score } };
  f = await Lms(p, srv.index, { commit: srv.url + 'commit', cmi });
  assert.deepEqual(Laba(await Json(f)), Laba(j));
  await f.evaluate(() => window.elektr.page().otchet.Otkryt());
  assert.deepEqual(await f.evaluate(() => window.elektr.page().otchet.Teksty()), teksty);
  assert.equal(await f.locator('#FamiliyaED').inputValue(), 'Иванова Анна');
  assert.equal(await f.locator('#GruppaED').inputValue(), 'ЭТ-21');
  assert.equal((await Cmi(p)).core.lesson_status, 'passed', 'a status the check gave stays');
  await p.Zakryt();
});

test('in the LMS from file://: the frame with the API when the browser lets file pages reach each other, alone when not', async () => {
  const url = pathToFileURL(path.join(lms, 'index.html')).href;
  // A browser that lets file:// frames reach their parents (as a local LMS front end runs it).
  const b = await chromium.launch({ executablePath: NaitiChromium(), args: ['--allow-file-access-from-files'] });
  try {
    const p = await b.newPage({ viewport: { width: 1366, height: 657 } });
    const oshibki = [];
    p.on('pageerror', (e) => oshibki.push(e.message));
    p.on('console', (m) => m.type() === 'error' && oshibki.push(m.text()));
    let f = await Lms(p, url, { adres: '#theme=PARA&variant=4&task=2&set=UpD2=150' });
    const n = await Otvetit(f, 1);
    let cmi = await Cmi(p);
    assert.deepEqual([cmi.core.score.raw, cmi.core.score.max, cmi.core.lesson_status], ['1', String(n), 'failed']);
    const j = await Json(f);
    // The activity closed in the LMS: its frame goes, the page finishes the session.
    await p.evaluate(() => window.Uiti());
    assert.deepEqual(await p.evaluate(() => window.vyzovy), ['LMSInitialize', 'LMSCommit', 'LMSFinish']);
    cmi = await Cmi(p);
    f = await Lms(p, url, { cmi: { suspend_data: cmi.suspend_data } });
    assert.deepEqual(Laba(await Json(f)), Laba(j));
    assert.deepEqual(oshibki, []);
    await p.close();
  } finally {
    await b.close();
  }
  // The browser as it comes keeps file:// frames apart: the page finds no API and works alone.
  const p = await Stranica();
  const f = await Lms(p, url);
  assert.deepEqual(await p.evaluate(() => window.vyzovy), []);
  await Nachat(f, 1);
  await f.getByRole('button', { name: 'Дальше' }).click();
  assert.equal((await Json(f)).state.Tema, 'PARA');
  assert.equal(await f.evaluate(() => window.elektr.message()), '');
  await p.Zakryt();
});

test('the API found up through the frames as far as the standard searches, and through the window that opened the page', async (t) => {
  const srv = await ServerLms();
  t.after(() => srv.close());
  const p = await Stranica();
  for (const [vlozhennost, naidet] of [[1, true], [6, true], [7, false]]) {
    const f = await Lms(p, srv.index, { vlozhennost });
    assert.deepEqual(await p.evaluate(() => window.vyzovy), naidet ? ['LMSInitialize'] : [], `${vlozhennost} frames between`);
    assert.equal(await f.evaluate(() => window.elektr.page().otchet.familiya.value), naidet ? 'Иванова Анна' : '');
  }
  await Lms(p, srv.index, { okno: true }); // no frame: the LMS opens a window
  const [okno] = await Promise.all([p.waitForEvent('popup'), p.evaluate(() => window.OtkrytOkno())]);
  const oshibki = [];
  okno.on('pageerror', (e) => oshibki.push(e.message));
  await Gotov(okno);
  assert.deepEqual(await p.evaluate(() => window.vyzovy), ['LMSInitialize']);
  await okno.close({ runBeforeUnload: true });
  await p.waitForFunction(() => window.vyzovy.includes('LMSFinish'));
  assert.deepEqual(oshibki, []);
  await p.Zakryt();
});

test('the suspend data at its limit of 4096 characters: whole up to it, the longest texts shortened beyond, never a cut state', async (t) => {
  const srv = await ServerLms();
  t.after(() => srv.close());
  const p = await Stranica();
  let f = await Lms(p, srv.index, { adres: '#theme=PARA&variant=3&task=2' });
  await f.evaluate(() => window.elektr.page().otchet.Otkryt());
  const imena = JSON.parse(await f.evaluate(() => window.elektr.answers())).map((q) => q.name);
  // The suspend data once the page has kept what was typed.
  const Vvesti = async (polya) => {
    const bylo = await p.evaluate(() => window.API.cmi.suspend_data);
    let novoe = false;
    for (const [id, tekst] of Object.entries(polya)) {
      novoe ||= (await f.locator(`#${id}`).inputValue()) !== tekst;
      await f.locator(`#${id}`).fill(tekst);
    }
    if (!novoe) return bylo;
    await p.waitForFunction((b) => window.API.cmi.suspend_data !== b, bylo);
    return p.evaluate(() => window.API.cmi.suspend_data);
  };
  const pole = `Otvet_${imena[0]}`;
  const L0 = (await Vvesti({ [pole]: 'a' })).length - 1;
  const lab = JSON.parse(await Vvesti({ [pole]: '' })).slice(0, 8);
  const n = PREDEL - L0;
  const par = (n + 1) % 2, k = (n + 1 - par) / 2;
  for (const [imya, polya, dlina, ozhidaetsya] of [
    ['whole at the limit', { [pole]: 'x'.repeat(n) }, PREDEL, ['x'.repeat(n)]],
    ['one over: one character less', { [pole]: 'x'.repeat(n + 1) }, PREDEL, ['x'.repeat(n)]],
    ['a pair of surrogates kept whole', { [pole]: 'y'.repeat(par) + '😀'.repeat(k) }, PREDEL - 1, ['y'.repeat(par) + '😀'.repeat(k - 1)]],
    ['characters JSON escapes', { [pole]: '"\\'.repeat(n) }, null, null],
    ['several texts too long', { GruppaED: 'Г'.repeat(5000), [pole]: 'x'.repeat(5000), [`Otvet_${imena[1]}`]: 'z'.repeat(3000) }, PREDEL, null],
  ]) {
    await Vvesti(Object.fromEntries(Object.keys(polya).map((id) => [id, '']))); // each case from empty fields
    const sd = await Vvesti(polya);
    const s = JSON.parse(sd);
    if (dlina !== null) assert.equal(sd.length, dlina, imya);
    assert.ok(sd.length <= PREDEL && sd.length > PREDEL - 2, `${imya}: ${sd.length}`);
    assert.deepEqual(s.slice(0, 8), lab, `${imya}: the lab whole`);
    if (ozhidaetsya) assert.deepEqual(s[10].slice(0, 1), ozhidaetsya, imya);
    for (const [id, tekst] of Object.entries(polya)) {
      const kept = id === 'GruppaED' ? s[9] : s[10][imena.indexOf(id.slice(6))];
      assert.ok(tekst.startsWith(kept), `${imya}: ${id} kept as its beginning`);
    }
  }
  // The last of them taken back as it was kept.
  const sd = await p.evaluate(() => window.API.cmi.suspend_data);
  f = await Lms(p, srv.index, { cmi: { suspend_data: sd } });
  await f.evaluate(() => window.elektr.page().otchet.Otkryt());
  const s = JSON.parse(sd);
  assert.deepEqual(await f.evaluate(() => window.elektr.page().otchet.Teksty()), s[10]);
  assert.equal(await f.locator('#GruppaED').inputValue(), s[9]);
  await p.Zakryt();
});

test('an LMS that fails: the page says so in its line, and the lab goes on', async (t) => {
  const srv = await ServerLms();
  t.after(() => srv.close());
  for (const [imya, nastroiki, soobshenie] of [
    ['the session opened before', { nachato: true }, /^СДО не открыла сеанс \(LMSInitialize: ошибка 101[^)]*\): работа идёт без записи в СДО\.$/],
    ['an API whose calls throw', { lomaetsya: true }, /^СДО не открыла сеанс \(LMSInitialize: LMSInitialize is broken\)/],
    ['commits refused', { commit: srv.url + 'commit-500' }, /^СДО не сохранила работу \(LMSCommit: ошибка \d+/],
  ]) {
    const p = await Stranica({}, [/Failed to load resource: the server responded with a status of 500/]);
    const f = await Lms(p, srv.index, { ...nastroiki, adres: '#theme=PARA&variant=3&task=2' });
    const n = await Otvetit(f, 1);
    assert.equal(await f.locator('.otchet-stroka').textContent(), `верно 1 из ${n}`, imya);
    assert.match(await f.evaluate(() => window.elektr.message()), soobshenie, imya);
    await p.Zakryt();
  }
});
