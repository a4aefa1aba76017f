// kulmera_page.mjs - what the page's tests share: the page opened in the harness's browser, the
// program's window and menus as a user reaches them, its pixels and clock, and the desktop
// program (the native build) that the page is compared with.
//
//   const h = await openHarness(pageDir());
//   const k = await openKulmera(h);          // the page, its first frame shown
//   await k.menu('Oddziaływania grawitacyjne', 'Start');
//   const before = await k.scene(); ...
import { execFile } from 'node:child_process';
import { access, mkdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');

export const pageDir = () => process.env.KULMERA_PAGE_DIR || join(source, 'build-web/page');
export const examplesDir = () => process.env.KULMERA_EXAMPLES || join(source, 'examples');
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The desktop program, built by the default (or ci) preset; null when it is not there.
export async function nativeProgram() {
    const candidates = process.env.KULMERA_NATIVE ? [process.env.KULMERA_NATIVE]
        : [join(source, 'build/kulmera'), join(source, 'build-ci/kulmera')];
    for (const c of candidates) {
        try {
            await access(c);
            return c;
        } catch {
            // not built
        }
    }
    return null;
}

// Runs the desktop program; its standard output.
export async function runNative(args) {
    const program = await nativeProgram();
    if (!program) throw new Error('the desktop program is not built (cmake --build --preset default)');
    const { stdout } = await promisify(execFile)(program, args, { maxBuffer: 1 << 24 });
    return stdout;
}

// Screenshots for a person to look at, when KULMERA_SCREENSHOTS names a folder.
export async function screenshot(page, name) {
    const dir = process.env.KULMERA_SCREENSHOTS;
    if (!dir) return;
    await mkdir(dir, { recursive: true });
    await page.screenshot({ path: join(dir, `${name}.png`) });
}

export function base64url(bytes) {
    return Buffer.from(bytes).toString('base64url');
}

// The page at `address` (relative to the page's folder), once the main window shows its
// first frame. `languages`: what the browser asks for (Polish unless told); `prepare` runs in
// the page before any of its scripts; `viewport` replaces the browser window's (with hasTouch:
// a touch screen).
export async function openKulmera(h, address = 'index.html',
    { prepare, ready = true, viewport, languages = ['pl-PL', 'pl'] } = {}) {
    const page = await h.newPage();
    if (viewport) await page.setViewport(viewport);
    await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
        Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => {
        if (m.type() === 'error') problems.push(m.text());
    });
    if (prepare) await page.evaluateOnNewDocument(prepare);
    await page.goto(h.url(address));
    if (ready) await page.waitForFunction(() => window.kulmera && window.kulmera.firstFrameAt > 0);
    return new Kulmera(page, problems);
}

class Kulmera {
    constructor(page, problems) {
        this.page = page;
        this.problems = problems;
    }

    // The main window's pixels, RGBA, as a base64 string (for comparing).
    async scene(x = 0, y = 0, width = 0, height = 0) {
        return this.page.evaluate((x0, y0, w0, h0) => {
            const canvas = document.querySelector('.window.main canvas');
            const data = canvas.getContext('2d').getImageData(x0, y0, w0 || canvas.width,
                h0 || canvas.height).data;
            let s = '';
            for (let i = 0; i < data.length; i += 0x8000)
                s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return btoa(s);
        }, x, y, width, height);
    }

    // Waits until the pixels of the region differ from `before` (scene()'s string); false
    // when they still do not after `timeout` ms.
    async sceneChanges(before, [x, y, width, height] = [0, 0, 0, 0], timeout = 5000) {
        const until = Date.now() + timeout;
        while (Date.now() < until) {
            if ((await this.scene(x, y, width, height)) !== before) return true;
            await sleep(50);
        }
        return false;
    }

    // The program's simulated clock (GlobalT), s.
    clock() {
        return this.page.evaluate(() => window.kulmera.simulatedTime());
    }

    title() {
        return this.page.title();
    }

    // Chooses a menu item by the mouse: the bar's menu, then each item, by their shown texts.
    async menu(...path) {
        const p = this.page;
        const titles = await p.$$('.menubar .menu-title');
        let opened = false;
        for (const t of titles) {
            if ((await t.evaluate((e) => e.textContent)) === path[0]) {
                const box = await t.boundingBox();
                await p.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
                await p.mouse.down();
                await p.mouse.up();
                opened = true;
                break;
            }
        }
        if (!opened) throw new Error(`no menu ${path[0]}`);
        for (let level = 1; level < path.length; level++) {
            const row = await p.waitForFunction((lvl, text) => {
                const popups = document.querySelectorAll('.menu-popup');
                const popup = popups[lvl - 1];
                if (!popup) return null;
                return [...popup.querySelectorAll('.menu-item')]
                    .find((r) => r.querySelector('.label').textContent === text) || null;
            }, {}, level, path[level]);
            const box = await row.asElement().boundingBox();
            await p.mouse.move(box.x + 10, box.y + box.height / 2);
            if (level === path.length - 1) {
                await p.mouse.down();
                await p.mouse.up();
            }
        }
        // Out of the way of menus opened later from the keyboard.
        await p.mouse.move(1, 1);
    }

    // Keys in order; "Alt+g" holds Alt for the key ("+" alone is the plus key).
    async keys(...names) {
        for (const name of names) {
            const m = /^(Alt|Control|Shift)\+(.+)$/.exec(name);
            if (m) await this.page.keyboard.down(m[1]);
            await this.page.keyboard.press(m ? m[2] : name);
            if (m) await this.page.keyboard.up(m[1]);
        }
    }

    // The open template dialog, box or file chooser (the top one), or null.
    async modal() {
        return this.page.evaluate(() => {
            const all = [...document.querySelectorAll('dialog.modal[open]')];
            const d = all[all.length - 1];
            if (!d) return null;
            return {
                kind: d.classList.contains('box') ? 'box' : d.classList.contains('files') ? 'files' : 'dialog',
                caption: d.querySelector('.caption .title').textContent,
                text: d.querySelector('.box-text')?.textContent ?? null,
                buttons: [...d.querySelectorAll('button.push')].map((b) => b.textContent),
                fields: [...d.querySelectorAll('input.field')].map((f) => f.value),
                focused: document.activeElement ? (document.activeElement.dataset.id ?? document.activeElement.textContent) : null,
            };
        });
    }

    async waitModal(kind, caption) {
        await this.page.waitForFunction((k, c) => {
            const all = [...document.querySelectorAll('dialog.modal[open]')];
            const d = all[all.length - 1];
            if (!d) return false;
            const is = d.classList.contains('box') ? 'box' : d.classList.contains('files') ? 'files' : 'dialog';
            return is === k && (!c || d.querySelector('.caption .title').textContent === c);
        }, { timeout: 10000 }, kind, caption);
        return this.modal();
    }

    async waitNoModal() {
        await this.page.waitForFunction(() => !document.querySelector('dialog.modal[open]'), { timeout: 10000 });
    }

    // Waits until the program's clock passes `t`.
    async waitClock(t, timeout = 10000) {
        await this.page.waitForFunction((x) => window.kulmera.simulatedTime() > x, { timeout }, t);
    }

    // The texts of the items of the bar's menu `title` and of its submenus (`path`).
    async menuTexts(...path) {
        return this.page.evaluate((p) => {
            const items = window.kulmera.menu.items;
            let list = items.find((i) => i.before + i.key + i.after === p[0]).items;
            for (const name of p.slice(1))
                list = list.find((i) => i.before + i.key + i.after === name).items;
            return list.filter((i) => i.kind !== 'separator').map((i) => i.before + i.key + i.after);
        }, path);
    }

    async close() {
        await this.page.close();
    }
}
