// A whole lab done in the page as a student does it: by mouse, by keyboard, by touch; the task,
// hint, theory, help and report windows; the report printed to PDF and read back.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileUrl, Otkryt, Server, Stranica, PunktMenu, VerhMenu, Zakryt } from './brauzer.mjs';

after(Zakryt);

const Sostoyanie = async (p) => JSON.parse(await p.evaluate(() => window.elektr.json()));
const Metka = (p, imya) => p.locator(`[data-imya="${imya}"]`);
const Panel = (p, imya) => p.locator(`.panel[data-imya="${imya}"]`);
const Punkt = PunktMenu;
async function Menu(p, verh, ...punkty) {
  await VerhMenu(p, verh).click();
  for (const t of punkty) await Punkt(p, t).click();
}
// A point of the picture (client pixels of the desktop window) on the screen.
async function Tochka(p, x, y) {
  const r = await p.locator('.klient').boundingBox();
  const k = r.width / 1026;
  return { x: r.x + (x + 0.5) * k, y: r.y + (y + 0.5) * k };
}

test('by mouse: start, rows, views, moves, task, hint, theory, help, report and the way out', async (t) => {
  const srv = await Server();
  t.after(() => srv.close());
  const p = await Stranica();
  await Otkryt(p, srv.url);
  assert.equal(await Metka(p, 'InfPan').textContent(), 'ЭЛЕКТРОТЕХНИКА');
  assert.equal(await Metka(p, 'InfLab1').textContent(), 'Лабораторные работы');
  assert.match(await p.evaluate(() => window.elektr.record()), /^text 505 80 12 a\n/, 'the title figure, no clear before it');

  // "Пуск", the variant up twice, "Дальше", the theme.
  await Metka(p, 'PuskBtn').click();
  const war = Panel(p, 'Вариант');
  await war.waitFor();
  assert.equal(await war.locator('.panel-imya').textContent(), 'Вариант');
  const spin = war.locator('.spin');
  for (let i = 0; i < 2; ++i) await spin.locator('.strelka.verh').click();
  assert.equal(await spin.textContent(), '7');
  await war.getByRole('button', { name: 'Дальше' }).click();
  assert.equal(await war.locator('.panel-imya').textContent(), 'Tema');
  await war.getByRole('button', { name: '3. Параллельное соединение R,L,C' }).click();
  await war.waitFor({ state: 'hidden' });
  let s = await Sostoyanie(p);
  assert.equal(s.state.Tema, 'PARA');
  assert.equal(s.state.NomWar, 7);
  assert.equal(await Metka(p, 'NomWarLab').textContent(), '7');
  assert.equal(await Metka(p, 'TemaLab').textContent(), 'Параллельное включение R,L,C');
  assert.ok(await Metka(p, 'DiagrMM').isVisible());

  // A click on an arrow steps its row; a held arrow repeats; the label toggles coarse and fine.
  const upd = p.locator('.strelki');
  const pos = async (r) => (await Sostoyanie(p)).updown[`UpD${r}`].position;
  const p2 = await pos(2);
  await upd.nth(1).locator('.verh').click();
  assert.equal(await pos(2), p2 + 1);
  assert.match(await Metka(p, 'IzmenLab2').textContent(), new RegExp(`${p2 + 1}$`));
  const niz = await upd.nth(1).locator('.niz').boundingBox();
  await p.mouse.move(niz.x + niz.width / 2, niz.y + niz.height / 2);
  await p.mouse.down();
  await p.waitForTimeout(1000);
  await p.mouse.up();
  const posle = await pos(2);
  assert.ok(posle <= p2 - 5, `held for a second: ${p2 + 1} to ${posle}`);
  await Metka(p, 'IzmenLab1').click();
  s = await Sostoyanie(p);
  assert.equal(s.updown.UpD1.increment, 1);
  assert.deepEqual(s.state.Bev, [95, 25]);

  // The views; a click on the free area restores them.
  await Menu(p, 'Вектор', 'Вид', 'Фазные токи');
  s = await Sostoyanie(p);
  assert.deepEqual([s.state.FazUWid, s.state.FazIWid], [false, true]);
  const svobodno = await Tochka(p, 700, 450);
  await p.mouse.click(svobodno.x, svobodno.y);
  s = await Sostoyanie(p);
  assert.deepEqual([s.state.FazUWid, s.state.FazIWid], [true, true]);

  // The popup menu: move mode, a drag moves the diagrams 2 px per event; a double click ends it.
  await p.mouse.click(svobodno.x, svobodno.y, { button: 'right' });
  await Punkt(p, 'Переместить').click();
  assert.equal((await Sostoyanie(p)).state.PeremRej, true);
  const x0 = (await Sostoyanie(p)).state.XPerem;
  await p.mouse.move(svobodno.x, svobodno.y);
  await p.mouse.down();
  for (let i = 1; i <= 5; ++i) await p.mouse.move(svobodno.x + 10 * i, svobodno.y);
  await p.mouse.up();
  assert.equal((await Sostoyanie(p)).state.XPerem, x0 + 10);
  await p.mouse.dblclick(svobodno.x, svobodno.y);
  assert.equal((await Sostoyanie(p)).state.PeremRej, false);
  // Resize mode: a drag with the pointer in the band 150..300 enlarges.
  await p.mouse.click(svobodno.x, svobodno.y, { button: 'right' });
  await Punkt(p, 'Изменить размеры').click();
  const band = await Tochka(p, 700, 200);
  await p.mouse.move(band.x, band.y);
  await p.mouse.down();
  for (let i = 1; i <= 3; ++i) await p.mouse.move(band.x, band.y + 3 * i);
  await p.mouse.up();
  // The first move is judged by where the last drag ended (below the band: smaller), the others
  // by the band.
  assert.ok(Math.abs((await Sostoyanie(p)).state.Masht - 0.9 * 1.1 * 1.1) < 1e-9);
  await p.mouse.dblclick(svobodno.x, svobodno.y);

  // The scroll bar moves the picture without recalculating.
  await Menu(p, 'Перемещение', 'Влево/вправо');
  const sb = Metka(p, 'XPeremSB');
  assert.ok(await sb.isVisible());
  await sb.locator('.strelka.levo').click();
  assert.equal((await Sostoyanie(p)).state.XPerem, 549);

  // "Задание": the number dialog, then the task window with its text and the hint window.
  await VerhMenu(p, 'Задание').click();
  const nzad = Panel(p, 'Номер задания');
  await nzad.waitFor();
  assert.equal(await nzad.locator('.panel-imya').textContent(), 'Выбор задания (1-2)');
  await nzad.getByRole('button', { name: 'OK' }).click();
  const zad = Panel(p, 'Задание');
  await zad.waitFor();
  assert.equal(await zad.locator('.panel-imya').textContent(), 'Задание 2');
  await p.waitForFunction(() => document.querySelector('.zadre')?.textContent.includes('Задание'));
  assert.ok(await zad.locator('.zadre sub').count() > 0, 'subscripts of the rich text');
  assert.equal((await Sostoyanie(p)).state.NomZad, 2);
  // The task window is moved by its title bar, then closed (it covers the rows).
  const bar = await zad.locator('.panel-zagolovok').boundingBox();
  await p.mouse.move(bar.x + 200, bar.y + 5);
  await p.mouse.down();
  await p.mouse.move(bar.x + 200, bar.y - 95, { steps: 3 });
  await p.mouse.up();
  assert.ok((await zad.boundingBox()).y < bar.y - 50, 'moved up');
  await zad.locator('.panel-zakryt').click();
  assert.ok(!(await zad.isVisible()));
  await Menu(p, 'Помощь', 'Подсказка');
  const podsk = Panel(p, 'Подсказка');
  await podsk.waitFor();
  assert.match(await podsk.textContent(), /Вектор тока Io/);
  await podsk.locator('.panel-zakryt').click();
  assert.ok(!(await podsk.isVisible()));

  // Theory and help, with the pictures the core draws.
  await Menu(p, 'Помощь', 'Теория', 'Полнее');
  const teoriya = Panel(p, 'Теория');
  await teoriya.waitFor();
  await p.waitForFunction(() => document.querySelector('.brauzer canvas.risunok-laby'));
  assert.match(await teoriya.locator('.panel-imya').textContent(), /Параллельн/);
  await teoriya.getByRole('link', { name: 'Кратко' }).first().click();
  await p.waitForFunction(() => /кратко/i.test(document.querySelector('.chitatel .panel-imya').textContent));
  await teoriya.getByRole('button', { name: '◀ Назад' }).click();
  await p.waitForFunction(() => document.querySelector('.brauzer canvas.risunok-laby'));
  await Menu(p, 'Программа', 'Помощь');
  await p.waitForFunction(() => /Помощь/.test(document.querySelector('.chitatel .panel-imya').textContent));
  await teoriya.locator('.panel-zakryt').click();

  // The report: surname and group kept, the answers checked with the core's messages.
  await Menu(p, 'Помощь', 'Отчёт');
  const otchet = Panel(p, 'Отчёт');
  await otchet.waitFor();
  await otchet.locator('#FamiliyaED').fill('Иванова');
  await otchet.locator('#GruppaED').fill('ЭТ-21');
  const otvety = JSON.parse(await p.evaluate(() => window.elektr.answers()));
  await otchet.locator(`#Otvet_${otvety[0].name}`).fill(String(otvety[0].value).replace('.', ','));
  await otchet.locator(`#Otvet_${otvety[1].name}`).fill('abc');
  await otchet.getByRole('button', { name: 'Проверить' }).click();
  assert.equal(await otchet.locator(`#Otmetka_${otvety[0].name}`).textContent(), 'верно');
  assert.equal(await otchet.locator(`#Otmetka_${otvety[1].name}`).textContent(),
    'Не число: «abc». Введите только число, например 0,45');
  assert.equal(await otchet.locator('.otchet-stroka').textContent(), `верно 1 из ${otvety.length}`);
  const a = JSON.parse(await p.evaluate(() => window.elektr.answers()));
  assert.equal(a[0].verdict, 'верно');
  assert.equal(a[1].verdict, 'не число');
  // A step of a row: the marks go, the line says so.
  await upd.nth(0).locator('.verh').click();
  assert.equal(await otchet.locator('.otchet-stroka').textContent(), 'Значения изменились — проверьте ещё раз');
  assert.equal(await otchet.locator(`#Otmetka_${otvety[0].name}`).textContent(), '');

  // The picture saved as PNG and SVG.
  for (const [knopka, nachalo] of [['Рисунок PNG…', '\x89PNG'], ['Рисунок SVG…', '<?xml']]) {
    const [d] = await Promise.all([p.waitForEvent('download'), otchet.getByRole('button', { name: knopka }).click()]);
    const f = await d.path();
    assert.equal(fs.readFileSync(f, 'latin1').slice(0, nachalo.length), nachalo);
    assert.match(d.suggestedFilename(), /^Рисунок PARA вариант 7\.(png|svg)$/);
  }

  // The report through the browser's print, saved as PDF and read back. The print dialog is the
  // browser's own: the test notes that it was asked for and prints the page to PDF as its "Save as
  // PDF" does, with the print style sheet.
  await p.evaluate(() => {
    window.print = () => (window.pechatano = true);
  });
  await otchet.getByRole('button', { name: 'Печать или PDF…' }).click();
  await p.locator('#pechat[data-gotovo]').waitFor({ state: 'attached' });
  await p.waitForFunction(() => window.pechatano === true);
  const pdf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'elektr-pdf-')), 'otchet.pdf');
  await p.pdf({ path: pdf, format: 'A4' });
  const tekst = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  for (const t of ['Отчёт по лабораторной работе', 'Иванова', 'ЭТ-21', 'Параллельное включение R,L,C', 'Вариант 7', 'Задание 2'])
    assert.ok(tekst.includes(t), `the PDF says "${t}"`);

  // "Выход": the title screen with "Пуск", the task window closed.
  await Menu(p, 'Программа', 'Выход');
  assert.ok(await Metka(p, 'PuskBtn').isVisible());
  assert.ok(!(await zad.isVisible()));
  assert.equal(await Metka(p, 'InfPan').textContent(), 'ЭЛЕКТРОТЕХНИКА');

  // Surname and group come back with the page.
  await Otkryt(p, srv.url);
  await Menu(p, 'Помощь', 'Отчёт');
  assert.equal(await Panel(p, 'Отчёт').locator('#FamiliyaED').inputValue(), 'Иванова');
  assert.equal(await Panel(p, 'Отчёт').locator('#GruppaED').inputValue(), 'ЭТ-21');
  assert.equal(await Panel(p, 'Отчёт').locator('.otchet-stroka').textContent(), 'Сначала начните лабораторную работу: «Пуск».');
  await p.Zakryt();
});

test('by keyboard: the dialog, the picture, the rows, the popup menu and the windows', async () => {
  const p = await Stranica();
  await Otkryt(p, fileUrl());
  await Metka(p, 'PuskBtn').focus();
  await p.keyboard.press('Enter');
  await Panel(p, 'Вариант').waitFor();
  await p.keyboard.press('ArrowUp'); // the spin edit has the focus: 6
  await p.keyboard.press('Enter'); // "Дальше"
  await p.keyboard.press('Tab'); // from "1. Постоянный ток" to "2. Последовательное…"
  await p.keyboard.press('Enter');
  await Panel(p, 'Вариант').waitFor({ state: 'hidden' });
  let s = await Sostoyanie(p);
  assert.equal(s.state.Tema, 'POSL');
  assert.equal(s.state.NomWar, 6);

  // The picture has the focus: arrows move, plus enlarges, Enter redraws.
  assert.ok(await p.evaluate(() => document.activeElement.classList.contains('kartina')));
  await p.keyboard.press('ArrowRight');
  await p.keyboard.press('ArrowDown');
  await p.keyboard.press('+');
  s = await Sostoyanie(p);
  assert.deepEqual([s.state.XPerem, s.state.YPerem], [552, 222]);
  assert.ok(Math.abs(s.state.Masht - 1.1) < 1e-9);
  await p.keyboard.press('Enter');

  // Shift+F10: the popup menu, chosen with the arrows.
  await p.keyboard.press('Shift+F10');
  await p.keyboard.press('ArrowDown');
  await p.keyboard.press('Enter');
  assert.equal((await Sostoyanie(p)).state.RazmRej, true);

  // A row: Up steps, Space toggles the step.
  await p.locator('.strelki').first().focus();
  const u1 = (await Sostoyanie(p)).updown.UpD1.position;
  await p.keyboard.press('ArrowUp');
  await p.keyboard.press('Space');
  s = await Sostoyanie(p);
  assert.equal(s.updown.UpD1.position, u1 + 10);
  assert.equal(s.updown.UpD1.increment, 1);

  // F1 the help, Esc closes it; Ctrl+H the hint, Esc closes it too.
  await p.keyboard.press('F1');
  await p.waitForFunction(() => /Помощь/.test(document.querySelector('.chitatel .panel-imya')?.textContent ?? ''));
  await p.keyboard.press('Escape');
  assert.ok(!(await Panel(p, 'Теория').isVisible()));
  await p.locator('canvas.kartina').focus();
  await p.keyboard.press('Control+h');
  await Panel(p, 'Подсказка').waitFor();
  await p.keyboard.press('Escape');
  assert.ok(!(await Panel(p, 'Подсказка').isVisible()));

  // The menu bar: the arrows open and walk it.
  await VerhMenu(p, 'Перемещение').focus();
  await p.keyboard.press('Enter');
  await p.keyboard.press('ArrowDown');
  await p.keyboard.press('Enter'); // "Влево/вправо"
  assert.ok(await Metka(p, 'XPeremSB').isVisible());
  await p.Zakryt();
});

test('by touch: the popup by a long press, the diagrams dragged and resized with a finger', async () => {
  const p = await Stranica({ hasTouch: true, isMobile: true, viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 });
  await Otkryt(p, fileUrl('#theme=ZWEZNn&variant=4'));
  const cdp = await p.context().newCDPSession(p);
  const tach = (type, t) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: t ? [{ x: t.x, y: t.y }] : [] });
  const t = await Tochka(p, 700, 200);
  await tach('touchStart', t);
  await p.waitForTimeout(800);
  await tach('touchEnd');
  await Punkt(p, 'Переместить').tap();
  const s0 = await Sostoyanie(p);
  assert.equal(s0.state.PeremRej, true);
  await tach('touchStart', t);
  for (let i = 1; i <= 4; ++i) await tach('touchMove', { x: t.x - 5 * i, y: t.y + 5 * i });
  await tach('touchEnd');
  // The first move is held against the last point a drag recorded (none yet: 0, 0), as the
  // desktop does; then each move steps 2 px its way.
  const s1 = await Sostoyanie(p);
  assert.equal(s1.state.XPerem, s0.state.XPerem + 2 - 6);
  assert.equal(s1.state.YPerem, s0.state.YPerem + 8);
  await p.Zakryt();
});
