// The page starts as the desktop does: the same pixels as the headless host's scene, the title,
// and a run started by the menu with the mouse and with the keyboard.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openHarness } from './harness.mjs';
import { examplesDir, openKulmera, pageDir, runNative, screenshot, sleep } from './kulmera_page.mjs';

let h;
before(async () => {
    h = await openHarness(pageDir());
});
after(async () => {
    await h.close();
});

// The scene of a PNG file, decoded by the browser, as RGBA in base64.
async function pngPixels(page, file) {
    const png = (await readFile(file)).toString('base64');
    return page.evaluate(async (b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
            { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let s = '';
        for (let i = 0; i < data.length; i += 0x8000)
            s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return { width: bitmap.width, height: bitmap.height, pixels: btoa(s) };
    }, png);
}

test('the start-up scene is the headless host\'s, pixel for pixel', async () => {
    // The batch mode draws the scene of the start-up system on the headless host.
    const dir = await mkdtemp(join(tmpdir(), 'kulmera-start-'));
    try {
        const png = join(dir, 'start.png');
        await runNative(['--batch', join(examplesDir(), 'uklad-startowy.kul'), '--steps', '0', '--png', png]);
        const k = await openKulmera(h);
        await sleep(300);
        await screenshot(k.page, 'start');
        const want = await pngPixels(k.page, png);
        const size = await k.page.evaluate(() => {
            const c = document.querySelector('.window.main canvas');
            return [c.width, c.height];
        });
        assert.deepEqual(size, [want.width, want.height]);
        assert.ok((await k.scene()) === want.pixels, 'the page\'s scene differs from the desktop\'s');
        assert.equal(await k.title(), 'Kulmera v.1.0');
        assert.deepEqual(k.problems, []);
        await k.close();
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
});

test('in a browser that asks for English: the program\'s English, its own pictures, the page\'s too', async () => {
    const dir = await mkdtemp(join(tmpdir(), 'kulmera-start-en-'));
    try {
        const png = join(dir, 'start.png');
        await runNative(['--lang', 'en', '--batch', join(examplesDir(), 'uklad-startowy.kul'),
            '--steps', '0', '--png', png]);
        const k = await openKulmera(h, 'index.html', { languages: ['en-GB', 'en', 'pl'] });
        await sleep(300);
        await screenshot(k.page, 'start-en');
        const want = await pngPixels(k.page, png);
        assert.ok((await k.scene()) === want.pixels, 'the page\'s English scene differs from the desktop\'s');
        assert.equal(await k.page.evaluate(() => document.documentElement.lang), 'en');
        const bar = await k.page.$$eval('.menubar .menu-title', (t) => t.map((e) => e.textContent));
        assert.equal(bar[0], 'File');
        const file = await k.menuTexts('File');
        assert.ok(file.includes('Copy a link to the system'), file.join(' | '));
        await k.close();
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
});

test('Start from the menu with the mouse moves the bodies; Stop stops them', async () => {
    const k = await openKulmera(h);
    const still = await k.scene();
    await k.menu('Oddziaływania grawitacyjne', 'Start');
    await k.waitClock(500);
    await screenshot(k.page, 'run-by-mouse');
    assert.ok(await k.sceneChanges(still), 'the scene did not move');
    await k.menu('Oddziaływania grawitacyjne', 'Stop');
    await sleep(200);
    const stopped = await k.clock();
    const picture = await k.scene();
    await sleep(400);
    assert.equal(await k.clock(), stopped);
    assert.equal(await k.scene(), picture);
    await k.close();
});

test('Start from the keyboard: Alt and the mnemonics, and F10 with the arrows', async () => {
    const k = await openKulmera(h);
    const still = await k.scene();
    await k.keys('Alt+g');
    await screenshot(k.page, 'menu-by-alt-g');
    await k.keys('s');
    await k.waitClock(500);
    assert.ok(await k.sceneChanges(still), 'the scene did not move');
    // Stop: F10, right to the second menu, down to "Stop", Enter.
    await k.keys('F10', 'ArrowRight', 'ArrowDown');
    for (let i = 0; i < 4; i++) await k.keys('ArrowDown');
    await screenshot(k.page, 'menu-by-f10');
    assert.equal(await k.page.evaluate(() =>
        document.querySelector('.menu-item.highlight .label').textContent), 'Stop');
    await k.keys('Enter');
    await sleep(200);
    const stopped = await k.clock();
    await sleep(300);
    assert.equal(await k.clock(), stopped);
    // Escape leaves a menu without choosing anything.
    await k.keys('Alt+g', 'Escape', 'Escape');
    assert.equal(await k.page.evaluate(() => document.querySelectorAll('.menu-popup').length), 0);
    await sleep(200);
    assert.equal(await k.clock(), stopped);
    await k.close();
});

test('"Metoda całkowania": radio choices, the chosen one marked, chosen by mouse and keyboard', async () => {
    const k = await openKulmera(h);
    const marks = () => k.page.evaluate(() => {
        const methods = window.kulmera.menu.items[1].items.find((i) => i.kind === 'popup' &&
            i.before + i.key + i.after === 'Metoda całkowania');
        return methods.items.map((i) => `${i.checked ? '•' : ' '}${i.before}${i.key}${i.after}`);
    });
    assert.deepEqual(await marks(), ['•Euler półjawny', ' Żabi skok (2. rzędu)',
        ' Yoshida (4. rzędu)', ' Adaptacyjna (15. rzędu)']);
    await k.menu('Oddziaływania grawitacyjne', 'Metoda całkowania', 'Yoshida (4. rzędu)');
    await k.page.waitForFunction(() => document.querySelectorAll('.menu-popup').length === 0);
    assert.deepEqual(await marks(), [' Euler półjawny', ' Żabi skok (2. rzędu)',
        '•Yoshida (4. rzędu)', ' Adaptacyjna (15. rzędu)']);
    // Alt+G, M opens it; the bullet shows in the menu.
    await k.keys('Alt+g', 'm');
    await screenshot(k.page, 'methods');
    const shown = await k.page.evaluate(() =>
        [...document.querySelectorAll('.menu-popup')].pop().querySelectorAll('.mark')[2].textContent);
    assert.equal(shown, '•');
    await k.keys('Escape', 'Escape', 'Escape');
    await k.close();
});
