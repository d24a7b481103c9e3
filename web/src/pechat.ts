// The report as a printed page: the core's content of the report rendered as HTML, the picture
// and the task text in their places, for the browser's print (and its "Save as PDF").

import type { GlavnoeOkno } from './okno';
import type { OknoZadaniya } from './zadanie';
import type { Pechat } from './otchet';
import { Kartina, Holst } from './risunok';
import { Soedinit, Yadro } from './yadro';

export interface Kusok {
  tekst: string;
  indeks: boolean;
}

export function X(s: string): string {
  return s.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c] as string);
}
export const Kuski = (k: Kusok[]) => k.map((x) => (x.indeks ? `<sub>${X(x.tekst)}</sub>` : X(x.tekst))).join('');

export function PechatOtcheta(okno: GlavnoeOkno, zadanie: OknoZadaniya, yadro: Yadro): Pechat {
  return {
    async Html(familiya, gruppa, teksty) {
      const d = new Date();
      const o = JSON.parse(okno.laba.OtchetTekst(familiya, gruppa, Soedinit(teksty), d.getFullYear(), d.getMonth() + 1,
        d.getDate(), d.getHours(), d.getMinutes()));
      const s = o.slova;
      const ili = (t: string) => (t ? X(t) : X(s.pusto));
      const { op, r } = Kartina(okno);
      const risunok = Holst(op, r, 2).toDataURL('image/png');
      const h: string[] = [];
      h.push(`<h1>${X(s.zagolovok)}</h1>`);
      h.push(`<p style="text-align:center;font-size:13pt;font-weight:bold;font-style:italic">${X(o.tema)}</p>`);
      if (o.rezhim) h.push(`<p style="text-align:center;font-weight:bold;font-style:italic">${X(o.rezhim)}</p>`);
      h.push(`<table class="shapka"><tr><td>${X(s.variant)} ${o.variant}</td><td>${X(s.zadanie)} ${o.zadanie.nomer}</td>` +
        `<td style="text-align:right">${X(o.vremya)}</td></tr><tr><td colspan="2">${X(s.student)} ${ili(o.familiya)}</td>` +
        `<td style="text-align:right">${X(s.gruppa)} ${ili(o.gruppa)}</td></tr></table>`);
      h.push(`<p style="text-align:center;margin:8pt 0"><img src="${risunok}" style="width:${r.w}px;max-width:100%" alt=""></p>`);
      const shirina = [30, 30, 40];
      h.push('<table><thead><tr>' + o.paneli.map((p: { zagolovok: string }, i: number) =>
        `<th style="width:${shirina[Math.min(i, 2)]}%">${X(p.zagolovok)}</th>`).join('') + '</tr></thead><tr>' +
        o.paneli.map((p: { stroki: Kusok[][] }) => `<td style="vertical-align:top">${p.stroki.map(Kuski).join('<br>')}</td>`).join('') +
        '</tr></table>');
      // The task text with its heading "Задание N" once.
      const zagolovok = `${X(s.zadanie)} ${o.zadanie.nomer}`;
      const z = await zadanie.TekstDlyaOtcheta();
      if (z.html === undefined) h.push(`<p style="margin-top:8pt"><b>${zagolovok}.</b> <i>${X(z.oshibka ?? '')}</i></p>`);
      else {
        const svoi = yadro.WebLab.OtkryvaetsyaZagolovkom(z.tekst ?? '', o.zadanie.nomer);
        h.push(`<div class="zadanie-otcheta" style="margin-top:8pt">${svoi ? '' : `<b>${zagolovok}.</b> `}${z.html}</div>`);
      }
      if (o.zadanie.dano) h.push(`<p><b>${X(o.zadanie.dano)}</b></p>`);
      // The answers and their marks; a long list in two halves side by side.
      const n = o.otvety.length, polovin = n > 10 ? 2 : 1, ryadov = Math.ceil(n / polovin);
      const zag = `<th>${X(s.velichina)}</th><th>${X(s.otvet)}</th><th>${X(s.edinica)}</th><th>${X(s.ocenka)}</th>`;
      h.push(`<table style="margin-top:8pt"><thead><tr><th colspan="${4 * polovin}">${X(s.otvety)}</th></tr>` +
        `<tr>${zag.repeat(polovin)}</tr></thead>`);
      for (let i = 0; i < ryadov; ++i) {
        h.push('<tr>');
        for (let k = i; k < n; k += ryadov) {
          const a = o.otvety[k];
          h.push(`<td>${X(a.osn)}${a.indeks ? `<sub>${X(a.indeks)}</sub>` : ''}</td>` +
            `<td>${a.vvedeno ? X(a.vvedeno) : X(s.netTeksta)}</td><td>${X(a.edinica)}</td>` +
            `<td style="color:${okno.slova.cvetaVerdiktov[a.verdikt] ?? ''}">${X(a.otmetka)}</td>`);
        }
        if (polovin === 2 && i + ryadov >= n) h.push('<td></td><td></td><td></td><td></td>');
        h.push('</tr>');
      }
      h.push(`</table><p><b>${X(s.itog)} ${X(o.itog)}</b></p>`);
      return h.join('\n');
    },
  };
}
