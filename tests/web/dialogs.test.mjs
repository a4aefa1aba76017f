// The two dialogs and the message boxes in HTML: the template's texts and tab order, Enter
// confirms, Escape leaves, a refused value is told in its box and the dialog stays open.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { openKulmera, pageDir, screenshot } from './kulmera_page.mjs';

let h;
before(async () => {
    h = await openHarness(pageDir());
});
after(async () => {
    await h.close();
});

// Replaces the text of the dialog's field with template id `id`, as a user selects it all
// and types.
async function typeInto(k, id, text) {
    await k.page.focus(`dialog.modal[open] [data-id="${id}"]`);
    await k.page.evaluate(() => document.activeElement.select());
    await k.page.keyboard.type(text);
}

async function openParameters(k) {
    await k.menu('Oddziaływania grawitacyjne', 'Parametry symulacji');
    return k.waitModal('dialog', 'Parametry symulacji');
}

test('the parameters dialog: its texts, tab order, Escape and Enter', async () => {
    const k = await openKulmera(h);
    let d = await openParameters(k);
    await screenshot(k.page, 'parameters');
    assert.deepEqual(d.fields, ['6.67e-11', '1e+05', '1']);
    assert.deepEqual(d.buttons, ['Zapamiętaj', 'Porzuć']);
    assert.equal(d.focused, '101');
    const texts = await k.page.evaluate(() =>
        [...document.querySelectorAll('dialog.modal[open] .static')].map((e) => e.textContent));
    assert.ok(texts.includes('Stała grawitacji - G'));
    assert.ok(texts.includes('Stała S ustala ilu metrom w rzeczywistości odpowiada jeden punkt na ekranie.'));
    // Tab goes through the fields and the buttons in the template's order.
    const order = [];
    for (let i = 0; i < 5; i++) {
        const before = (await k.modal()).focused;
        await k.keys('Tab');
        await k.page.waitForFunction((was) => document.activeElement.dataset.id !== was, {}, before);
        order.push((await k.modal()).focused);
    }
    assert.deepEqual(order, ['102', '103', '6', '7', '101']);

    // Escape leaves without writing.
    await typeInto(k, 102, '3e5');
    await k.keys('Escape');
    await k.waitNoModal();
    d = await openParameters(k);
    assert.deepEqual(d.fields, ['6.67e-11', '1e+05', '1']);

    // Enter in a field confirms: the scale is written, the panel shows it.
    const panel = await k.scene(0, 0, 100, 100);
    await typeInto(k, 102, '2e5');
    await k.keys('Enter');
    await k.waitNoModal();
    assert.ok(await k.sceneChanges(panel, [0, 0, 100, 100]), 'the panel does not show the new scale');
    d = await openParameters(k);
    assert.deepEqual(d.fields, ['6.67e-11', '2e+05', '1']);

    // Enter on a focused button presses it; Alt and its letter too.
    await typeInto(k, 101, '1e-10');
    await k.page.focus('dialog.modal[open] [data-id="7"]');
    await k.keys('Enter');
    await k.waitNoModal();
    d = await openParameters(k);
    assert.deepEqual(d.fields, ['6.67e-11', '2e+05', '1']);
    await k.keys('Alt+p');
    await k.waitNoModal();
    assert.deepEqual(k.problems, []);
    await k.close();
});

test('refused parameters: one box per value, in order, and the dialog stays open', async () => {
    const k = await openKulmera(h);
    await openParameters(k);
    await typeInto(k, 101, '0');
    await typeInto(k, 103, '0');
    await k.keys('Enter');
    let box = await k.waitModal('box', 'Błąd');
    await screenshot(k.page, 'parameters-refused');
    assert.equal(box.text, 'Błędna wartość stałej G');
    assert.deepEqual(box.buttons, ['OK']);
    await k.keys('Enter');
    await k.page.waitForFunction(() => document.querySelector('dialog.box[open] .box-text')?.textContent
        === 'Błędna wartość kroku czasowego dT');
    await k.keys('Enter');
    const d = await k.waitModal('dialog', 'Parametry symulacji');
    assert.deepEqual(d.fields, ['0', '1e+05', '0']);
    await k.keys('Escape');
    await k.waitNoModal();
    const again = await openParameters(k);
    assert.deepEqual(again.fields, ['6.67e-11', '1e+05', '1']);
    await k.keys('Escape');
    await k.close();
});

test('the body dialog: a refused mass, then a new name and the menus follow', async () => {
    const k = await openKulmera(h);
    await k.menu('Oddziaływania grawitacyjne', 'Obiekt', 'Księżyc');
    let d = await k.waitModal('dialog', 'Dane obiektu');
    await screenshot(k.page, 'body');
    assert.deepEqual(d.fields, ['Księżyc', '1e+03', '6.4e+06', '0', '0', '8e+03']);
    assert.deepEqual(d.buttons, ['Zatwierdź']);
    await typeInto(k, 104, 'Luna');
    await typeInto(k, 105, '-5');
    await k.page.click('dialog.modal[open] [data-id="6"]');
    const box = await k.waitModal('box', 'Błąd');
    assert.equal(box.text, 'Błędna wartość masy');
    await k.page.click('dialog.box[open] button.push');
    d = await k.waitModal('dialog', 'Dane obiektu');
    assert.equal(d.fields[0], 'Luna');
    await typeInto(k, 105, '2000');
    // The radio buttons of a group exclude each other.
    await k.page.click('dialog.modal[open] [data-id="110"]');
    await k.page.click('dialog.modal[open] [data-id="115"]');
    const checked = await k.page.evaluate(() =>
        [...document.querySelectorAll('dialog.modal[open] input[type=radio]:checked')]
            .map((r) => r.closest('[data-id]').dataset.id));
    assert.deepEqual(checked, ['110', '115']);
    // Tab reaches each radio group once, at its checked button; an arrow moves the check
    // within the group.
    const focusedId = () => k.page.evaluate(() => document.activeElement.closest('[data-id]')?.dataset.id);
    const tabUntil = async (id) => {
        for (let i = 0; i < 12 && (await focusedId()) !== id; i++) {
            const was = await focusedId();
            await k.keys('Tab');
            await k.page.waitForFunction((w) =>
                document.activeElement.closest('[data-id]')?.dataset.id !== w, {}, was);
        }
        return focusedId();
    };
    await k.page.focus('dialog.modal[open] [data-id="109"]');
    assert.equal(await tabUntil('110'), '110');
    await k.keys('ArrowDown');
    await k.page.waitForFunction(() => document.activeElement.closest('[data-id]')?.dataset.id === '111');
    const now = await k.page.evaluate(() =>
        [...document.querySelectorAll('dialog.modal[open] input[type=radio]:checked')]
            .map((r) => r.closest('[data-id]').dataset.id));
    assert.deepEqual(now, ['111', '115']);
    await k.keys('Tab');
    await k.page.waitForFunction(() => document.activeElement.closest('[data-id]')?.dataset.id === '115');
    await k.keys('Enter');
    await k.waitNoModal();
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Obiekt'),
        ['Wstaw nowy obiekt', 'Ziemia', 'Luna']);
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Usuń obiekt'),
        ['Usuń wszystkie obiekty', 'Ziemia', 'Luna']);
    await k.menu('Oddziaływania grawitacyjne', 'Obiekt', 'Luna');
    d = await k.waitModal('dialog', 'Dane obiektu');
    assert.deepEqual(d.fields.slice(0, 2), ['Luna', '2e+03']);
    // Any name stands in the menus as typed: quotes, a backslash, an ampersand.
    await typeInto(k, 104, 'K "F" \\ & ż');
    await k.keys('Enter');
    await k.waitNoModal();
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Obiekt'),
        ['Wstaw nowy obiekt', 'Ziemia', 'K "F" \\ & ż']);
    await k.close();
});

test('a question box: No keeps the body, Yes (the button with the focus) deletes it', async () => {
    const k = await openKulmera(h);
    await k.menu('Oddziaływania grawitacyjne', 'Usuń obiekt', 'Ziemia');
    let box = await k.waitModal('box', 'Ostrzeżenie');
    await screenshot(k.page, 'question');
    assert.equal(box.text, 'Czy chcesz usunąć obiekt: Ziemia ?');
    assert.deepEqual(box.buttons, ['Tak', 'Nie']);
    assert.equal(box.focused, 'Tak');
    await k.keys('n');
    await k.waitNoModal();
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Obiekt'),
        ['Wstaw nowy obiekt', 'Ziemia', 'Księżyc']);
    await k.menu('Oddziaływania grawitacyjne', 'Usuń obiekt', 'Ziemia');
    box = await k.waitModal('box', 'Ostrzeżenie');
    await k.keys('Enter');
    await k.waitNoModal();
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Obiekt'),
        ['Wstaw nowy obiekt', 'Księżyc']);
    // The box's Escape is its No.
    await k.menu('Plik', 'Zakończ pracę');
    box = await k.waitModal('box', 'Kulmera');
    assert.equal(box.text, 'Czy chcesz zakończyć pracę z programem?');
    await k.keys('Escape');
    await k.waitNoModal();
    assert.equal(await k.page.evaluate(() => !!document.querySelector('.window.main')), true);
    await k.close();
});
