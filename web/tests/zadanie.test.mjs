// The task window of every theme and task: the text box at its design height, the whole task text
// inside it without scrolling (as the desktop window shows every course text), the given-value
// line inside the window below it.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { fileUrl, Otkryt, Stranica, Zakryt } from './brauzer.mjs';

after(Zakryt);

test('every task text fits its box in the task window, the given-value line below it', async () => {
  const p = await Stranica();
  await Otkryt(p, fileUrl());
  const temy = await p.evaluate(() => window.elektr.page().okno.temy.map((t) => ({ imya: t.imya, zadanii: t.zadanii })));
  assert.equal(temy.length, 6);
  for (const t of temy)
    for (let zad = 1; zad <= t.zadanii; ++zad) {
      const imya = `${t.imya} ${zad}`;
      await p.goto('about:blank');
      await Otkryt(p, fileUrl(`#theme=${t.imya}&variant=10&task=${zad}`));
      await p.waitForFunction(() => {
        const z = document.querySelector('.zadanie .zadre');
        return z && z.textContent.trim() !== '';
      });
      const m = await p.evaluate(() => {
        const panel = document.querySelector('.zadanie'), z = panel.querySelector('.zadre');
        const telo = panel.querySelector('.panel-telo'), l = panel.querySelector('.metka');
        return {
          okno: JSON.parse(window.elektr.page().okno.laba.OknoZadaniya()),
          visota: panel.offsetHeight,
          oshibka: z.classList.contains('oshibka'),
          tekst: z.textContent,
          box: { h: z.offsetHeight, klient: z.clientHeight, nuzhno: z.scrollHeight, w: z.clientWidth, shirina: z.scrollWidth },
          telo: telo.clientHeight,
          lab1: l.hidden ? null : { top: l.offsetTop, h: l.offsetHeight, tekst: l.textContent },
        };
      });
      assert.ok(!m.oshibka, `${imya}: ${m.tekst}`);
      const r = m.okno.razmetka;
      assert.equal(m.visota, r.visota, `${imya}: the window's height`);
      // The title bar takes its room from below the given-value line: the box keeps its design
      // height where the window has it inside.
      assert.equal(m.box.h, Math.min(r.visotaRE, m.telo), `${imya}: the text box's design height`);
      assert.ok(m.box.nuzhno <= m.box.klient, `${imya}: the text needs ${m.box.nuzhno} px, the box has ${m.box.klient}`);
      assert.ok(m.box.shirina <= m.box.w, `${imya}: nothing wider than the box`);
      if (r.lab1Top > 0) {
        assert.ok(m.lab1, `${imya}: the given-value line shows`);
        assert.equal(m.lab1.tekst, m.okno.dano);
        assert.equal(m.lab1.top, r.lab1Top, `${imya}: the line at its design top`);
        assert.ok(m.lab1.top + m.lab1.h <= m.telo, `${imya}: the line inside the window`);
      } else assert.equal(m.lab1, null, `${imya}: no given-value line`);
    }
  await p.Zakryt();
});
