// The teacher's key as a page of its own ("#key&theme=T[&task=K]"): the core's key rendered as the
// desktop's key is, one section a task, for the screen and the browser's print.

import { Kusok, Kuski, X } from './pechat';
import { El } from './vidzhety';

interface Otvet {
  osn: string;
  indeks: string;
  edinica: string;
  tekst: string;
  dopusk: string;
}
interface Razdel {
  variant: number;
  zadanie: number;
  rezhim: string;
  dano: string;
  paneli: { zagolovok: string; stroki: Kusok[][] }[];
  otvety: Otvet[];
}
// WebLab.KlyuchTekst's answer for a key's address.
export interface Klyuch {
  kodTemy: string;
  tema: string;
  razdely: Razdel[];
  slova: Record<string, string>;
}

function RazdelHtml(r: Razdel, s: Record<string, string>): string {
  // A long list in two halves side by side, as the report has it.
  const n = r.otvety.length, polovin = n > 8 ? 2 : 1, ryadov = Math.ceil(n / polovin);
  let shapka = `${X(s.variant)} ${r.variant}`;
  if (r.rezhim) shapka += ` · ${X(r.rezhim)}`;
  if (r.dano) shapka += ` · ${X(s.dano)} ${X(r.dano)}`;
  const stolbcy = `<th>${X(s.velichina)}</th><th>${X(s.otvet)}</th><th>${X(s.edinica)}</th><th>${X(s.dopusk)}</th>`;
  const nachalnye = r.paneli.map((p) => p.stroki.map(Kuski).join(', ')).filter((t) => t).join('; ');
  const h = [`<table><thead><tr><th class="shapka-varianta" colspan="${4 * polovin}">${shapka}</th></tr>` +
    `<tr>${stolbcy.repeat(polovin)}</tr></thead>`,
  `<tr><td colspan="${4 * polovin}"><i>${X(s.nachalnye)}:</i> ${nachalnye}</td></tr>`];
  for (let i = 0; i < ryadov; ++i) {
    h.push('<tr>');
    for (let k = i; k < n; k += ryadov) {
      const a = r.otvety[k];
      h.push(`<td>${X(a.osn)}${a.indeks ? `<sub>${X(a.indeks)}</sub>` : ''}</td><td class="chislo">${X(a.tekst)}</td>` +
        `<td>${X(a.edinica)}</td><td class="dopusk">${X(a.dopusk)}</td>`);
    }
    if (polovin === 2 && i + ryadov >= n) h.push('<td></td><td></td><td></td><td></td>');
    h.push('</tr>');
  }
  return h.join('') + '</table>';
}

// The key's HTML: its title, theme and what its numbers mean, then a section a task.
export function KlyuchHtml(k: Klyuch): string {
  const s = k.slova;
  const h = [`<h1>${X(s.zagolovok)}</h1><p class="tema">${X(k.tema)}</p><p>${X(s.poyasnenie)}</p>`];
  let zadanie = 0;
  for (const r of k.razdely) {
    if (r.zadanie !== zadanie) {
      if (zadanie) h.push('</section>');
      zadanie = r.zadanie;
      h.push(`<section data-zadanie="${r.zadanie}"><h2>${X(s.zadanie)} ${r.zadanie}</h2>`);
    }
    h.push(RazdelHtml(r, s));
  }
  if (zadanie) h.push('</section>');
  return h.join('\n');
}

let zagolovokLaby: string | null = null;

// The key shown over the lab (null takes it away); the page's title says what it is.
export function PokazatKlyuch(k: Klyuch | null): void {
  document.getElementById('klyuch')?.remove();
  document.body.classList.toggle('klyuch', k !== null);
  zagolovokLaby ??= document.title;
  document.title = k ? `${k.slova.zagolovok} · ${k.tema}` : zagolovokLaby;
  if (!k) return;
  const el = El('div', 'list', document.body);
  el.id = 'klyuch';
  const knopki = El('div', 'klyuch-knopki', el);
  const pechat = El('button', '', knopki);
  pechat.type = 'button';
  pechat.textContent = 'Печать или PDF…';
  pechat.addEventListener('click', () => window.print());
  const tekst = El('div', '', el);
  tekst.innerHTML = KlyuchHtml(k);
  pechat.focus();
}
