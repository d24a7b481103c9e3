// The page on the screens it meets: the whole lab fits, sharp at the device's pixels; texts that
// cannot be read say so in their windows; the served folder and the single file are one page.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { fileUrl, Otkryt, Server, Stranica, PunktMenu, VerhMenu, Zakryt } from './brauzer.mjs';

after(Zakryt);

test('the whole lab on a laptop, a tablet and a phone in landscape, sharp at the pixel ratio', async () => {
  const ekrany = [
    { viewport: { width: 1366, height: 657 }, deviceScaleFactor: 1 }, // 1366 x 768 less the browser's bars
    { viewport: { width: 1180, height: 740 }, deviceScaleFactor: 2 }, // a tablet
    { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, // a phone
    { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1.25 },
  ];
  for (const e of ekrany) {
    const p = await Stranica(e);
    await Otkryt(p, fileUrl('#theme=PARA&variant=3'));
    const r = await p.locator('.laba').boundingBox();
    const { width: w, height: h } = e.viewport;
    const imya = `${w}x${h}@${e.deviceScaleFactor}`;
    assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= w + 0.5 && r.y + r.height <= h + 0.5, `${imya}: the lab fits`);
    assert.ok(Math.abs(r.width - w) < 1 || Math.abs(r.height - h) < 1, `${imya}: it takes the room there is`);
    const c = await p.evaluate(() => {
      const k = document.querySelector('canvas.kartina');
      return { w: k.width, css: k.getBoundingClientRect().width };
    });
    assert.equal(c.w, Math.round(c.css * e.deviceScaleFactor), `${imya}: a canvas pixel for each device pixel`);
    // The panels' texts stay inside their group boxes.
    const vylezli = await p.evaluate(() =>
      Array.from(document.querySelectorAll('.gruppa .panel-metka')).filter((m) => {
        if (m.hidden || !m.textContent) return false;
        const g = m.closest('.gruppa').getBoundingClientRect(), b = m.getBoundingClientRect();
        return b.right > g.right + 0.5 || b.left < g.left - 0.5;
      }).map((m) => m.dataset.imya));
    assert.deepEqual(vylezli, [], `${imya}: captions inside their boxes`);
    await p.Zakryt();
  }
});

test('the served folder: the page, and the texts that are missing said so in their windows', async (t) => {
  const srv = await Server(['/Teoriya/PARAKratko.html', '/Zadan/PARAZad1.txt']);
  t.after(() => srv.close());
  const p = await Stranica({}, [/Failed to load resource: the server responded with a status of 404/]);
  await Otkryt(p, srv.url + '#theme=PARA&variant=2&task=1');
  const zad = p.locator('.panel[data-imya="Задание"]');
  await zad.waitFor();
  await p.waitForFunction(() => document.querySelector('.zadre.oshibka'));
  assert.equal(await zad.locator('.zadre').textContent(), 'Не удаётся открыть файл «Zadan/PARAZad1.txt»: такого файла нет.');
  await VerhMenu(p, 'Помощь').click();
  await PunktMenu(p, 'Теория').click();
  await PunktMenu(p, 'Кратко').click();
  await p.waitForFunction(() => document.querySelector('.brauzer')?.textContent.includes('Не удаётся открыть'));
  assert.match(await p.locator('.brauzer').textContent(), /«Teoriya\/PARAKratko\.html»: такого файла нет/);
  // The lab goes on.
  assert.match(await p.evaluate(() => window.elektr.json()), /"Tema": "PARA"/);
  // The same lab from the served folder and from the file.
  const rec = await p.evaluate(() => window.elektr.record());
  await Otkryt(p, fileUrl('#theme=PARA&variant=2&task=1'));
  assert.equal(await p.evaluate(() => window.elektr.record()), rec);
  await p.Zakryt();
});

test('the page\'s state saved and given back: the lab, its rows and picture, the texts typed', async () => {
  const p = await Stranica();
  await Otkryt(p, fileUrl('#theme=REZI&variant=4&task=3&set=UpD3=530&set=UpD1=250&masht=1.5&xperem=500'));
  await p.evaluate(() => {
    const s = window.elektr.page();
    s.otchet.UstanovitTeksty(['0,25', 'abc']);
    s.otchet.familiya.value = 'Сидоров';
  });
  const state = await p.evaluate(() => window.elektr.state());
  const json = await p.evaluate(() => window.elektr.json());
  await Otkryt(p, fileUrl());
  await p.evaluate((s) => window.elektr.restore(s), state);
  const o = JSON.parse(await p.evaluate(() => window.elektr.json())), d = JSON.parse(json);
  assert.deepEqual(o.updown, d.updown);
  for (const k of ['Tema', 'NomWar', 'NomZad', 'Masht', 'XPerem', 'YPerem', 'SoprXL', 'SoprXC'])
    assert.deepEqual(o.state[k], d.state[k], k);
  assert.deepEqual(await p.evaluate(() => window.elektr.state()), state);
  await p.Zakryt();
});

test('answers typed are kept for their lab: a reloaded page brings them back, a printed report forgets them', async () => {
  const p = await Stranica();
  const adres = fileUrl('#theme=POSL&variant=8&task=2');
  await Otkryt(p, adres);
  await p.evaluate(() => localStorage.clear());
  await Otkryt(p, adres);
  const otchet = p.locator('.panel[data-imya="Отчёт"]');
  await p.evaluate(() => window.elektr.page().otchet.Otkryt());
  await otchet.locator('#Otvet_Z').fill('123');
  // The page asks before it goes with answers no report carries; the test agrees.
  let sprosila = false;
  p.on('dialog', (d) => {
    sprosila = d.type() === 'beforeunload';
    void d.accept();
  });
  await p.goto('about:blank');
  assert.ok(sprosila, 'asked before leaving');
  await Otkryt(p, adres);
  await p.evaluate(() => window.elektr.page().otchet.Otkryt());
  assert.equal(await otchet.locator('#Otvet_Z').inputValue(), '123');
  assert.match(await otchet.locator('.otchet-stroka').textContent(), /^Восстановлены ответы, введённые \d\d\.\d\d\.\d{4} \d\d:\d\d\.$/);
  await p.evaluate(() => {
    window.print = () => {};
  });
  await otchet.getByRole('button', { name: 'Печать или PDF…' }).click();
  await p.locator('#pechat[data-gotovo]').waitFor({ state: 'attached' });
  sprosila = false;
  await p.goto('about:blank');
  await Otkryt(p, adres);
  await p.evaluate(() => window.elektr.page().otchet.Otkryt());
  assert.ok(!sprosila, 'nothing to ask about after the report');
  assert.equal(await otchet.locator('#Otvet_Z').inputValue(), '');
  await p.Zakryt();
});
