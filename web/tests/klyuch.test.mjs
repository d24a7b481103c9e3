// The teacher's key from the page's address: the desktop's key, number for number; a task a
// printed page of its own; a refused address is the title screen with the reason; a lab's
// address takes the key away.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { binary, fileUrl, Otkryt, Stranica, Zakryt } from './brauzer.mjs';

after(Zakryt);

// The exact values and tolerances of a text, in their order ("56.667", "± 1.7 (3.0 %)").
const Dopuski = (t) => t.match(/± [0-9.]+(?: \([0-9.]+ %\))?/g) ?? [];

const pdfText = (pdf, ...opcii) => execFileSync('pdftotext', [...opcii, pdf, '-'], { encoding: 'utf8' });

test('the key of a theme: the desktop\'s numbers in the desktop\'s order, a task a page, printable', async () => {
  const papka = fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-klyuch-'));
  try {
    const desktop = path.join(papka, 'desktop.pdf');
    execFileSync(binary, ['--key', '--theme', 'PARA', '--report', desktop], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    const p = await Stranica();
    await Otkryt(p, fileUrl('#key&theme=PARA'));
    assert.match(await p.title(), /^Ключ к лабораторной работе · /);
    const klyuch = p.locator('#klyuch');
    assert.equal(await klyuch.locator('section').count(), 2);
    assert.equal(await klyuch.locator('section[data-zadanie="2"] table').count(), 10);
    // Row by row, as both lay the two halves side by side.
    const web = Dopuski(await klyuch.innerText());
    assert.ok(web.length > 100);
    assert.deepEqual(web, Dopuski(pdfText(desktop, '-layout')));
    // The lab under the key takes no keys.
    await p.keyboard.press('Control+KeyR');
    assert.equal(await p.locator('.panel[data-imya="Отчёт"]').isVisible(), false);

    // Printed: no button, task 2 from a page of its own, no variant's table across two pages.
    const pdf = path.join(papka, 'web.pdf');
    await p.pdf({ path: pdf, format: 'A4' });
    const stranicy = pdfText(pdf).split('\f').filter((s) => s.trim());
    assert.ok(!stranicy.join('').includes('Печать или PDF'));
    const vtoroe = stranicy.findIndex((s) => s.includes('Задание 2'));
    assert.ok(vtoroe > 0 && stranicy[vtoroe].trimStart().startsWith('Задание 2'), stranicy[vtoroe]);
    assert.ok(stranicy.slice(0, vtoroe).every((s) => !s.includes('Задание 2')));
    // A table split across pages repeats its header, the variant's line, on the next.
    assert.equal(stranicy.join('').match(/Вариант \d+/g).length, 20);
    await p.Zakryt();
  } finally {
    fs.rmSync(papka, { recursive: true, force: true });
  }
});

test('a key\'s address refused: the title screen with the reason; a lab\'s address takes the key away', async () => {
  const p = await Stranica();
  for (const [adres, prichina] of [
    ['#key&theme=PARA&variant=2', 'it takes no --variant'],
    ['#key&theme=PARA&task=5', 'task of PARA must be 1..2: 5'],
    ['#key', '--key needs --theme CODE'],
  ]) {
    await Otkryt(p, fileUrl(adres));
    assert.equal(await p.locator('#klyuch').count(), 0, adres);
    const s = await p.evaluate(() => window.elektr.message());
    assert.ok(s.startsWith('Адрес страницы не понят: ') && s.includes(prichina), s);
    await p.goto('about:blank');
  }
  await Otkryt(p, fileUrl('#key&theme=POST&task=1'));
  assert.equal(await p.locator('#klyuch section').count(), 1);
  await p.evaluate(() => { location.hash = '#theme=POST&variant=2'; });
  await p.waitForFunction(() => !document.getElementById('klyuch'));
  assert.equal(await p.title(), 'Электротехника: лабораторные работы');
  assert.equal(JSON.parse(await p.evaluate(() => window.elektr.json())).state.NomWar, 2);
  await p.Zakryt();
});
