// Files on the page: loaded through the browser's file picker, from the examples built in, by
// a #kul= link and by dropping them; saved as a download with the bytes the desktop writes;
// the link to the current system copied and opened again.
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { base64url, examplesDir, openKulmera, pageDir, screenshot, sleep } from './kulmera_page.mjs';

let h;
let downloads;
before(async () => {
    h = await openHarness(pageDir());
    downloads = await mkdtemp(join(tmpdir(), 'kulmera-downloads-'));
    const session = await h.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await h.browser.defaultBrowserContext().overridePermissions(h.origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
});
after(async () => {
    await h.close();
    await rm(downloads, { recursive: true, force: true });
});

// The page without the save picker, so that a save is the page's own dialog and a download.
const noSavePicker = () => {
    delete window.showSaveFilePicker;
};

const example = (name) => readFile(join(examplesDir(), name));
const exampleNames = async () => (await readdir(examplesDir())).filter((n) => n.endsWith('.kul')).sort();

// In the open load dialog, the keys that choose example `name` and open it.
async function openExample(k, name) {
    const names = await exampleNames();
    for (let i = 0; i < names.indexOf(name); i++) await k.keys('ArrowDown');
    await k.keys('Enter');
    await k.waitNoModal();
}

// Saves the current system as a download named `name`; its bytes.
async function saveAs(k, name) {
    await k.menu('Plik', 'Zapisz parametry układu');
    await k.waitModal('files', 'Zapisz jako');
    await screenshot(k.page, 'save');
    await k.page.evaluate((n) => {
        const field = document.querySelector('dialog.files[open] input.field');
        field.value = n;
    }, name);
    await k.keys('Enter');
    await k.waitNoModal();
    const path = join(downloads, name);
    for (let i = 0; i < 100; i++) {
        const files = await readdir(downloads);
        if (files.includes(name)) {
            await sleep(100);
            return readFile(path);
        }
        await sleep(100);
    }
    throw new Error(`no download ${name}`);
}

test('the start-up system saved as a download has the desktop\'s bytes', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    const bytes = await saveAs(k, 'start.kul');
    // The desktop writes the start-up system as its example file (Windows-1250, CR LF).
    assert.deepEqual(bytes, await example('uklad-startowy.kul'));
    assert.ok(bytes.includes(Buffer.from([0x4b, 0x73, 0x69, 0xea, 0xbf, 0x79, 0x63, 0x0d, 0x0a]))); // "Księżyc\r\n"
    assert.deepEqual(k.problems, []);
    await k.close();
});

test('a file loaded through the browser\'s picker, saved again: the same bytes', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    await k.menu('Plik', 'Ładuj parametry układu');
    const chooser = await k.waitModal('files', 'Otwórz');
    await screenshot(k.page, 'load');
    assert.deepEqual(chooser.buttons, ['Z dysku…', 'Otwórz', 'Anuluj']);
    const [picker] = await Promise.all([
        k.page.waitForFileChooser(),
        k.page.click('dialog.files[open] .files-disk button'),
    ]);
    await picker.accept([join(examplesDir(), 'trojanczyk.kul')]);
    await k.waitNoModal();
    assert.deepEqual(await k.menuTexts('Oddziaływania grawitacyjne', 'Obiekt'),
        ['Wstaw nowy obiekt', 'Słońce', 'Jowisz', 'Trojańczyk']);
    assert.deepEqual(await saveAs(k, 'trojanczyk.kul'), await example('trojanczyk.kul'));
    await k.close();
});

test('the examples are offered in the load dialog and open from it by the keyboard', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    await k.keys('Alt+p', 'Enter');
    await k.waitModal('files', 'Otwórz');
    const offered = await k.page.evaluate(() =>
        [...document.querySelectorAll('dialog.files[open] .file-list option')].map((o) => o.textContent));
    assert.deepEqual(offered, await exampleNames());
    await openExample(k, 'slonce-ziemia-ksiezyc.kul');
    await screenshot(k.page, 'loaded-example');
    assert.deepEqual(await saveAs(k, 'sziemia.kul'), await example('slonce-ziemia-ksiezyc.kul'));
    // Escape leaves the load dialog and nothing changes.
    await k.keys('Alt+p', 'Enter');
    await k.waitModal('files', 'Otwórz');
    await k.keys('Escape');
    await k.waitNoModal();
    assert.deepEqual(await saveAs(k, 'sziemia2.kul'), await example('slonce-ziemia-ksiezyc.kul'));
    await k.close();
});

test('a #kul= link opens its system at once', async () => {
    const bytes = await example('osemka.kul');
    const k = await openKulmera(h, `index.html#kul=${base64url(bytes)}`, { prepare: noSavePicker });
    await k.page.waitForFunction(() =>
        window.kulmera.menu.items[1].items[0].items.length === 5, { timeout: 10000 });
    assert.deepEqual(await saveAs(k, 'osemka.kul'), bytes);
    await k.close();
});

test('a link that holds no system is told in a box and the start-up system stays', async () => {
    const k = await openKulmera(h, `index.html#kul=${base64url(Buffer.from('nie układ\r\n'))}`,
        { prepare: noSavePicker });
    const box = await k.waitModal('box', 'Błąd');
    assert.match(box.text, /^Plik \/pliki\/odnosnik\.kul nie zawiera układu ciał\./);
    await k.keys('Enter');
    await k.waitNoModal();
    assert.deepEqual(await saveAs(k, 'still.kul'), await example('uklad-startowy.kul'));
    await k.close();
});

test('a file dropped on the page opens', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    const bytes = await example('gwiazda-podwojna.kul');
    await k.page.evaluate((b64) => {
        const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const transfer = new DataTransfer();
        transfer.items.add(new File([data], 'upuszczony.kul'));
        const canvas = document.querySelector('.window.main canvas');
        canvas.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: transfer }));
        canvas.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: transfer }));
    }, bytes.toString('base64'));
    await k.page.waitForFunction(() =>
        window.kulmera.menu.items[1].items[0].items.length === 5, { timeout: 10000 });
    assert.deepEqual(await saveAs(k, 'dropped.kul'), bytes);
    await k.close();
});

test('"Kopiuj odnośnik do układu" copies a link that opens the same system', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    const plik = await k.menuTexts('Plik');
    assert.deepEqual(plik, ['Ładuj parametry układu', 'Zapisz parametry układu',
        'Kopiuj odnośnik do układu', 'O programie...', 'Zakończ pracę']);
    await k.keys('Alt+p', 'Enter');
    await k.waitModal('files', 'Otwórz');
    await openExample(k, 'trojanczyk.kul');
    // By its mnemonic, which no other item of "Plik" has ("Za&kończ pracę" has K).
    await k.keys('Alt+p', 'u');
    await k.page.waitForSelector('.notice input');
    await screenshot(k.page, 'link-copied');
    const shown = await k.page.$eval('.notice input', (e) => e.value);
    const copied = await k.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, shown);
    assert.match(copied, /\/index\.html#kul=[A-Za-z0-9_-]+$/);
    const bytes = await example('trojanczyk.kul');
    assert.equal(copied.split('#kul=')[1], base64url(bytes));
    await k.close();
    const opened = await openKulmera(h, copied.slice(h.url('').length), { prepare: noSavePicker });
    assert.deepEqual(await saveAs(opened, 'from-link.kul'), bytes);
    await opened.close();
});

test('where the browser has a save picker, the bytes go to the file it chose', async () => {
    const k = await openKulmera(h, 'index.html', {
        prepare: () => {
            window.savedByPicker = null;
            window.showSaveFilePicker = async (options) => ({
                name: options.suggestedName,
                createWritable: async () => {
                    const parts = [];
                    return {
                        write: async (b) => parts.push(...new Uint8Array(b)),
                        close: async () => { window.savedByPicker = parts; },
                    };
                },
            });
        },
    });
    await k.menu('Plik', 'Zapisz parametry układu');
    await k.page.waitForFunction(() => window.savedByPicker !== null, { timeout: 10000 });
    const bytes = Buffer.from(await k.page.evaluate(() => window.savedByPicker));
    assert.deepEqual(bytes, await example('uklad-startowy.kul'));
    await k.close();
});

test('a link pasted into an open page opens its system, even during a run', async () => {
    const k = await openKulmera(h, 'index.html', { prepare: noSavePicker });
    await k.keys('Alt+g', 's');
    await k.waitClock(100);
    const bytes = await example('slonce-ziemia-ksiezyc.kul');
    await k.page.evaluate((link) => { location.hash = link; }, `kul=${base64url(bytes)}`);
    await k.page.waitForFunction(() =>
        window.kulmera.menu.items[1].items[0].items.length === 5, { timeout: 10000 });
    assert.deepEqual(await saveAs(k, 'pasted.kul'), bytes);
    await k.close();
});
