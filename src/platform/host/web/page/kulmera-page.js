// kulmera-page.js - the page's side of the web host: the program's windows as canvases, its
// menu bar, dialogs, message boxes and file choosers in HTML, its cursors, the files that go in
// and out, and the start of the program (kulmera.js, built from the same sources as the
// desktop's).
//
// The program never learns that it runs here: the host (web_host.cpp) calls the methods of
// Page below, and the page only ever queues what happens (input, a button pressed, a file
// chosen) for the host to take; it never calls into the program. The host sleeps in sleep()
// (the module unwinds and resumes around it) and the page wakes it when an event comes.
//
// Section index: texts - the event queue and sleeping - windows and pixels - the menu bar -
// dialogs - message boxes - file choosers and files - cursors and the icon - start-up.

import createKulmera from './kulmera.js';
import { faceFolder, faceFiles } from './page-config.js';

// ---- Texts ---------------------------------------------------------------------------------

// The page's own texts, by language. The program chooses the language (the one place that
// does: ChooseLanguage in main_web.cpp, from the browser's list, --languages) and the page
// takes its choice (setLanguage); until then the page guesses from the same list.
const TEXTS = {
    pl: {
        loading: 'Wczytywanie Kulmery…',
        copyLink: 'Kopiuj odnośnik do &układu',
        open: 'Otwórz',
        saveAs: 'Zapisz jako',
        examples: 'Przykłady',
        folder: 'Pliki',
        fromDisk: 'Z &dysku…',
        dropHere: 'albo upuść tu plik .kul',
        fileName: 'Nazwa pliku:',
        fileType: 'Typ plików:',
        openButton: '&Otwórz',
        saveButton: '&Zapisz',
        cancel: 'Anuluj',
        close: 'Zamknij',
        linkCopied: 'Odnośnik do układu jest w schowku:',
        linkCopy: 'Skopiuj odnośnik do układu:',
        ended: 'Kulmera zakończyła pracę.',
        restart: 'Uruchom ponownie',
        failed: 'Kulmera nie może działać w tej przeglądarce:',
        saveName: 'uklad.kul',
    },
    en: {
        loading: 'Loading Kulmera…',
        copyLink: '&Copy a link to the system',
        open: 'Open',
        saveAs: 'Save as',
        examples: 'Examples',
        folder: 'Files',
        fromDisk: 'From &disk…',
        dropHere: 'or drop a .kul file here',
        fileName: 'File name:',
        fileType: 'Files of type:',
        openButton: '&Open',
        saveButton: '&Save',
        cancel: 'Cancel',
        close: 'Close',
        linkCopied: 'The link to the system is on the clipboard:',
        linkCopy: 'Copy the link to the system:',
        ended: 'Kulmera has ended.',
        restart: 'Start again',
        failed: 'Kulmera cannot run in this browser:',
        saveName: 'system.kul',
    },
};

const browserLanguages = () => (navigator.languages && navigator.languages.length
    ? [...navigator.languages] : [navigator.language || 'pl']).map(String);

function guessLanguage() {
    for (const tag of browserLanguages()) {
        const code = tag.toLowerCase().split('-')[0];
        if (code in TEXTS) return code;
    }
    return 'pl';
}

let T = TEXTS[guessLanguage()];

// The name of the file a #kul= link brings (not a text the user reads in a language).
const kLinkFile = 'odnosnik.kul';

// Event kinds, as page_bridge.h numbers them.
const EV = {
    mouse: 1, key: 2, command: 3, menuHover: 4, viewport: 5, close: 6, activate: 7,
    dialogCommand: 8, dialogKey: 9, boxAnswer: 10, fileChosen: 11, fileCancelled: 12,
    openFile: 13, copyLink: 14, visibility: 15, dialogMeasured: 16, wheel: 17,
};
const IDOK = 1, IDCANCEL = 2;

// An element with classes and children.
function el(tag, className, ...children) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    for (const c of children) if (c !== null && c !== undefined) e.append(c);
    return e;
}

// A label with its mnemonic letter underlined: {before, key, after} as the host sends it, or
// a page text with '&' before the letter.
function labelParts(label) {
    if (typeof label === 'string') {
        const i = label.indexOf('&');
        label = i < 0 ? { before: label, key: '', after: '' }
            : { before: label.slice(0, i), key: label.charAt(i + 1), after: label.slice(i + 2) };
    }
    return label;
}
function labelNode(label) {
    const p = labelParts(label);
    const span = el('span', 'label', p.before);
    if (p.key) span.append(el('u', null, p.key), p.after);
    return span;
}
// The letter a key press gives, compared as the host compares mnemonics (upper case; "ł" and
// "Ł" are one letter).
function keyLetter(e) {
    return e.key && [...e.key].length === 1 ? e.key.toLocaleUpperCase('pl') : '';
}
function mnemonicOf(label) {
    const p = labelParts(label);
    return p.key ? p.key.toLocaleUpperCase('pl') : '';
}
// Letters with diacritics answer to their plain letter too (Alt+L for "Ł" on a keyboard
// without it).
function plainLetter(letter) {
    return letter.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace('Ł', 'L');
}
function sameLetter(pressed, mnemonic) {
    return !!mnemonic && (pressed === mnemonic || plainLetter(pressed) === plainLetter(mnemonic));
}

function base64url(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromBase64url(text) {
    const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
}

// The bytes of a #kul= address, or null.
function linkBytes(hash) {
    const m = /^#kul=([A-Za-z0-9_-]*)/.exec(hash || '');
    if (!m) return null;
    try {
        return fromBase64url(m[1]);
    } catch {
        return null;
    }
}

// ---- The page ------------------------------------------------------------------------------

class Page {
    constructor() {
        this.events = [];
        this.text = '';
        this.waker = null;
        this.timer = 0;
        this.channel = new MessageChannel();
        this.channel.port1.onmessage = () => this.wake();
        this.windows = new Map(); // hwnd -> {element, canvas, context, width, height, main}
        this.mainWindow = 0;
        this.activeWindow = 0;
        this.zoom = 1;
        this.cursors = new Map();
        this.cursorCss = 'default';
        this.menu = null; // the menu bar's state
        this.dialog = null;
        this.boxes = [];
        this.files = null;
        this.fs = null;
        this.clock = 0; // HEAPF64 index of the program's clock, for tests
        this.firstFrameAt = 0;
        this.state = null; // the state after a run of --steps, for tests
        this.desk = document.getElementById('desk');
        this.savePicker = typeof window.showSaveFilePicker === 'function';
        this.saveHandle = null;
        this.installListeners();
    }

    // ---- The event queue and sleeping ------------------------------------------------------

    queue(kind, window = 0, a = 0, b = 0, c = 0, d = 0, e = 0, text = null) {
        this.events.push({ kind, window, a, b, c, d, e, text });
        // Woken from a task of its own, never from inside a call of the program's.
        if (this.waker) this.channel.port2.postMessage(0);
    }

    takeEvent(heap, index) {
        const ev = this.events.shift();
        if (!ev) return 0;
        heap[index] = ev.window;
        heap[index + 1] = ev.a;
        heap[index + 2] = ev.b;
        heap[index + 3] = ev.c;
        heap[index + 4] = ev.d;
        heap[index + 5] = ev.e;
        heap[index + 6] = ev.text === null ? 0 : 1;
        if (ev.text !== null) this.text = ev.text;
        return ev.kind;
    }

    sleep(ms, wakeUp) {
        this.waker = wakeUp;
        if (this.events.length || (ms >= 0 && ms < 1)) this.channel.port2.postMessage(0);
        else if (ms > 0) this.timer = setTimeout(() => this.wake(), ms);
    }

    wake() {
        const wakeUp = this.waker;
        if (!wakeUp) return;
        this.waker = null;
        clearTimeout(this.timer);
        wakeUp();
    }

    hidden() {
        return document.hidden;
    }

    // The language the program chose for its texts; the page's follow it.
    setLanguage(code) {
        T = TEXTS[code] || TEXTS.pl;
        document.documentElement.lang = code in TEXTS ? code : 'pl';
        const loading = document.getElementById('loading');
        if (loading) loading.textContent = T.loading;
    }

    viewport(heap, index) {
        const dpr = window.devicePixelRatio || 1;
        heap[index] = Math.floor(document.documentElement.clientWidth * dpr);
        heap[index + 1] = Math.floor(document.documentElement.clientHeight * dpr);
        const d = this.decoration();
        heap[index + 2] = Math.ceil(d.width);
        heap[index + 3] = Math.ceil(d.height);
        heap[index + 4] = Math.round(dpr * 1000);
    }

    // The page's own parts (captions, menus, dialogs, boxes) at zoom z: z device pixels for
    // each of their CSS pixels, never smaller than the browser draws them.
    uiScale() {
        return Math.max(1, this.zoom / (window.devicePixelRatio || 1));
    }

    // What the main window takes around its client area, CSS pixels.
    decoration() {
        const style = getComputedStyle(document.documentElement);
        const px = (name) => parseFloat(style.getPropertyValue(name)) || 0;
        return {
            width: 2 * px('--frame'),
            height: px('--caption') + px('--menubar') + 2 * px('--frame'),
        };
    }

    installListeners() {
        document.addEventListener('visibilitychange', () =>
            this.queue(EV.visibility, 0, document.hidden ? 1 : 0));
        let resizing = false;
        window.addEventListener('resize', () => {
            if (resizing) return;
            resizing = true;
            requestAnimationFrame(() => {
                resizing = false;
                this.layout();
                this.queue(EV.viewport);
            });
        });
        window.addEventListener('blur', () => {
            if (this.activeWindow) this.queue(EV.activate, this.activeWindow, 0);
        });
        window.addEventListener('focus', () => {
            if (this.activeWindow) this.queue(EV.activate, this.activeWindow, 1);
        });
        document.addEventListener('keydown', (e) => this.keyDown(e));
        document.addEventListener('keyup', (e) => this.keyUp(e));
        // A press outside an open menu only closes it, as on the desktop: the window under
        // the pointer does not get it.
        document.addEventListener('pointerdown', (e) => {
            if (this.menu && this.menu.open >= 0 && !e.target.closest('.menubar, .menu-popup')) {
                this.closeMenus(false);
                e.stopPropagation();
                e.preventDefault();
            }
        }, true);
        // A .kul file dropped anywhere opens it, or answers an open file chooser.
        document.addEventListener('dragover', (e) => {
            if (e.dataTransfer && [...e.dataTransfer.types].includes('Files')) e.preventDefault();
        });
        document.addEventListener('drop', (e) => {
            const file = e.dataTransfer && e.dataTransfer.files[0];
            if (!file) return;
            e.preventDefault();
            this.takeFile(file).then((path) => {
                if (this.files && !this.files.save) this.chooseFile(path);
                else if (!this.modalOpen()) this.queue(EV.openFile, 0, 0, 0, 0, 0, 0, path);
            });
        });
        window.addEventListener('hashchange', () => {
            const bytes = linkBytes(location.hash);
            if (bytes && !this.modalOpen())
                this.queue(EV.openFile, 0, 0, 0, 0, 0, 0, this.writeFile(kLinkFile, bytes));
        });
    }

    modalOpen() {
        return !!(this.dialog || this.boxes.length || this.files);
    }

    // ---- Windows and pixels ----------------------------------------------------------------

    createWindow(hwnd, spec) {
        const main = spec.main;
        const canvas = el('canvas', 'client');
        canvas.width = spec.width;
        canvas.height = spec.height;
        canvas.tabIndex = main ? 0 : -1;
        const title = el('span', 'title', spec.title);
        const icon = el('img', 'icon');
        if (this.iconUrl) icon.src = this.iconUrl;
        const caption = el('div', 'caption', icon, title);
        if (spec.closable) {
            const close = el('button', 'close', '×');
            close.title = T.close;
            close.tabIndex = -1;
            close.addEventListener('click', () => this.queue(EV.close, hwnd));
            caption.append(close);
        }
        const element = el('div', main ? 'window main' : 'window', caption);
        element.hidden = true;
        const w = {
            element, canvas, title, main, width: spec.width, height: spec.height,
            x: spec.x, y: spec.y, context: canvas.getContext('2d', { alpha: false }),
            menubar: null, moved: false,
        };
        if (main) {
            w.menubar = el('div', 'menubar');
            w.menubar.setAttribute('role', 'menubar');
            element.append(w.menubar);
            this.mainWindow = hwnd;
            this.activeWindow = hwnd;
            document.title = spec.title;
        } else {
            this.makeMovable(w, caption);
        }
        element.append(canvas);
        this.installPointer(hwnd, w);
        this.windows.set(hwnd, w);
        this.desk.append(element);
        this.layout();
    }

    showWindow(hwnd, shown) {
        const w = this.windows.get(hwnd);
        if (!w) return;
        w.element.hidden = !shown;
        if (shown) {
            this.layout();
            if (!w.main) this.raise(w);
            if (w.main) document.getElementById('loading')?.remove();
        }
    }

    destroyWindow(hwnd) {
        const w = this.windows.get(hwnd);
        if (!w) return;
        w.element.remove();
        this.windows.delete(hwnd);
        if (this.activeWindow === hwnd) this.activeWindow = this.mainWindow === hwnd ? 0 : this.mainWindow;
        if (this.mainWindow === hwnd) {
            this.mainWindow = 0;
            this.closeMenus(false);
        }
    }

    setTitle(hwnd, title) {
        const w = this.windows.get(hwnd);
        if (!w) return;
        w.title.textContent = title;
        if (w.main) document.title = title;
    }

    setZoom(zoom) {
        this.zoom = zoom;
        this.layout();
    }

    // Each surface pixel as zoom x zoom device pixels; the main window in the middle of the
    // page, the others where the program put them, kept within the page.
    layout() {
        const dpr = window.devicePixelRatio || 1;
        const scale = this.zoom / dpr;
        document.documentElement.style.setProperty('--ui', String(this.uiScale()));
        const main = this.windows.get(this.mainWindow);
        const pageWidth = document.documentElement.clientWidth;
        const pageHeight = document.documentElement.clientHeight;
        let originX = 0, originY = 0;
        for (const w of this.windows.values()) {
            w.canvas.style.width = `${w.width * scale}px`;
            w.canvas.style.height = `${w.height * scale}px`;
        }
        if (main) {
            // The main window and the others where the program puts them, as one group in the
            // middle of the page when it fits there.
            const r = main.element.getBoundingClientRect();
            let groupWidth = r.width, groupHeight = r.height;
            for (const w of this.windows.values()) {
                if (w.main || w.moved || w.element.hidden) continue;
                const o = w.element.getBoundingClientRect();
                groupWidth = Math.max(groupWidth, w.x * scale + o.width);
                groupHeight = Math.max(groupHeight, w.y * scale + o.height);
            }
            if (groupWidth > pageWidth) groupWidth = r.width;
            if (groupHeight > pageHeight) groupHeight = r.height;
            const left = Math.max(0, Math.floor((pageWidth - groupWidth) / 2));
            const top = Math.max(0, Math.floor((pageHeight - groupHeight) / 3));
            main.element.style.left = `${left}px`;
            main.element.style.top = `${top}px`;
            originX = left;
            originY = top;
        }
        for (const w of this.windows.values()) {
            if (w.main || w.moved) continue;
            const r = w.element.getBoundingClientRect();
            const left = Math.min(originX + w.x * scale, pageWidth - r.width);
            const top = Math.min(originY + w.y * scale, pageHeight - r.height);
            w.element.style.left = `${Math.max(0, Math.floor(left))}px`;
            w.element.style.top = `${Math.max(0, Math.floor(top))}px`;
        }
        if (this.menu) this.placePopups();
        if (this.dialog) this.placeDialog(this.dialog);
    }

    raise(w) {
        for (const other of this.windows.values()) other.element.classList.toggle('front', other === w);
    }

    // The window that the pointer goes down in becomes the active one, as on the desktop.
    activate(hwnd) {
        const w = this.windows.get(hwnd);
        if (w && !w.main) this.raise(w);
        if (hwnd === this.activeWindow) return;
        if (this.activeWindow) this.queue(EV.activate, this.activeWindow, 0);
        this.activeWindow = hwnd;
        this.queue(EV.activate, hwnd, 1);
    }

    makeMovable(w, caption) {
        caption.addEventListener('pointerdown', (e) => {
            if (e.button !== 0 || e.target.closest('button')) return;
            const r = w.element.getBoundingClientRect();
            const dx = e.clientX - r.left, dy = e.clientY - r.top;
            caption.setPointerCapture(e.pointerId);
            const move = (m) => {
                w.moved = true;
                w.element.style.left = `${Math.max(0, m.clientX - dx)}px`;
                w.element.style.top = `${Math.max(0, m.clientY - dy)}px`;
            };
            const up = () => {
                caption.removeEventListener('pointermove', move);
                caption.removeEventListener('pointerup', up);
            };
            caption.addEventListener('pointermove', move);
            caption.addEventListener('pointerup', up);
        });
    }

    // The pointer over a canvas, in surface pixels; while a button is held the canvas keeps
    // the pointer, so a position may lie outside it.
    installPointer(hwnd, w) {
        const canvas = w.canvas;
        const at = (e) => {
            const r = canvas.getBoundingClientRect();
            return [Math.floor((e.clientX - r.left) * w.width / r.width),
                Math.floor((e.clientY - r.top) * w.height / r.height)];
        };
        const held = (e) => (e.buttons & 1 ? 1 : 0) | (e.buttons & 2 ? 2 : 0) |
            (e.buttons & 4 ? 4 : 0) | (e.shiftKey ? 8 : 0) | (e.ctrlKey ? 16 : 0);
        const button = (e) => [1, 3, 2][e.button] ?? 4; // DOM: 0 left, 1 middle, 2 right
        // A finger has no right button: held still for kLongPressMs it is a right click (the
        // body's data table). Until it moves, lifts or is held that long, its press waits.
        const kLongPressMs = 500, kStillPx = 8;
        let touch = null; // {id, x, y, clientX, clientY, timer, decided}
        const pressNow = (t) => {
            t.decided = true;
            clearTimeout(t.timer);
            this.queue(EV.mouse, hwnd, 1, 1, 1, t.x, t.y);
        };
        canvas.addEventListener('pointerdown', (e) => {
            if (this.modalOpen()) return;
            this.activate(hwnd);
            if (w.main) canvas.focus({ preventScroll: true });
            canvas.setPointerCapture(e.pointerId);
            const [x, y] = at(e);
            e.preventDefault();
            if (e.pointerType === 'touch' && e.isPrimary) {
                const t = { id: e.pointerId, x, y, clientX: e.clientX, clientY: e.clientY, decided: false };
                t.timer = setTimeout(() => {
                    if (touch !== t || t.decided) return;
                    t.decided = true;
                    t.right = true;
                    this.queue(EV.mouse, hwnd, 1, 2, 2, t.x, t.y);
                    this.queue(EV.mouse, hwnd, 3, 2, 0, t.x, t.y);
                }, kLongPressMs);
                touch = t;
                return;
            }
            this.queue(EV.mouse, hwnd, 1, button(e), held(e), x, y);
        });
        canvas.addEventListener('pointerup', (e) => {
            if (this.modalOpen()) return;
            const [x, y] = at(e);
            if (touch && touch.id === e.pointerId) {
                const t = touch;
                touch = null;
                if (t.right) return;
                if (!t.decided) pressNow(t);
                this.queue(EV.mouse, hwnd, 3, 1, 0, x, y);
                return;
            }
            this.queue(EV.mouse, hwnd, 3, button(e), held(e), x, y);
        });
        canvas.addEventListener('pointercancel', (e) => {
            if (touch && touch.id === e.pointerId) {
                clearTimeout(touch.timer);
                if (touch.decided && !touch.right) this.queue(EV.mouse, hwnd, 3, 1, 0, touch.x, touch.y);
                touch = null;
            }
        });
        canvas.addEventListener('pointermove', (e) => {
            if (this.modalOpen()) return;
            const [x, y] = at(e);
            if (touch && touch.id === e.pointerId) {
                if (touch.right) return;
                if (!touch.decided) {
                    if (Math.hypot(e.clientX - touch.clientX, e.clientY - touch.clientY) < kStillPx) return;
                    pressNow(touch);
                }
                this.queue(EV.mouse, hwnd, 0, 0, 1, x, y);
                return;
            }
            this.queue(EV.mouse, hwnd, 0, 0, held(e), x, y);
        });
        canvas.addEventListener('contextmenu', (e) => e.preventDefault());
        // The middle button is the program's: no scrolling by it, no pasting.
        canvas.addEventListener('mousedown', (e) => {
            if (e.button === 1) e.preventDefault();
        });
        canvas.addEventListener('auxclick', (e) => e.preventDefault());
        // The wheel in WHEEL_DELTA (120) a notch, away from the user positive: a browser gives
        // a notch as 100 pixels (or 3 lines); a touchpad's small steps add up in the host.
        canvas.addEventListener('wheel', (e) => {
            e.preventDefault();
            if (this.modalOpen()) return;
            const perUnit = [1.2, 40, 1200][e.deltaMode] ?? 1.2;
            const turn = Math.round(-e.deltaY * perUnit);
            if (!turn) return;
            const [x, y] = at(e);
            this.queue(EV.wheel, hwnd, turn, 0, held(e), x, y);
        }, { passive: false });
    }

    present(hwnd, rgba, x, y, width, height) {
        const w = this.windows.get(hwnd);
        if (!w) return;
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
        w.context.putImageData(new ImageData(pixels, width, height), x, y);
        if (w.main && !this.firstFrameAt) this.firstFrameAt = performance.now();
    }

    // ---- The menu bar ----------------------------------------------------------------------

    // The bar rebuilt from the program's menu, keeping which menu is open.
    setMenu(hwnd, items) {
        const w = this.windows.get(hwnd);
        if (!w || !w.menubar) return;
        // The page's own items (where the host puts them) take the page's texts.
        const own = (list) => list.map((item) => item.kind === 'page'
            ? { ...item, ...labelParts(T.copyLink), keyText: '' }
            : item.kind === 'popup' ? { ...item, items: own(item.items) } : item);
        items = own(items);
        const open = this.menu ? this.menu.open : -1;
        const keyboard = this.menu ? this.menu.keyboard : false;
        const path = this.menu ? this.menu.path.slice() : [];
        this.removePopups();
        w.menubar.replaceChildren();
        const titles = items.map((item, index) => {
            const t = el('div', 'menu-title', labelNode(item));
            t.setAttribute('role', 'menuitem');
            t.addEventListener('pointerdown', (e) => {
                if (e.button !== 0 || this.modalOpen()) return;
                e.preventDefault();
                if (this.menu.open === index) this.closeMenus(false);
                else this.openMenu(index, false);
            });
            t.addEventListener('pointerenter', () => {
                if (this.menu.open >= 0 && this.menu.open !== index) this.openMenu(index, this.menu.keyboard);
            });
            w.menubar.append(t);
            return t;
        });
        let lastHover = 0;
        w.menubar.onpointermove = (e) => {
            // As over a desktop window's menu bar: the program hears the pointer there.
            if (this.modalOpen() || e.timeStamp - lastHover < 30) return;
            lastHover = e.timeStamp;
            this.queue(EV.menuHover, hwnd, Math.round(e.screenX), Math.round(e.screenY));
        };
        this.menu = { hwnd, items, titles, open: -1, keyboard: false, path: [], popups: [], bar: -1 };
        if (open >= 0 && open < items.length) {
            this.openMenu(open, keyboard);
            for (let level = 0; level < path.length; level++) {
                const popup = this.menu.popups[level];
                if (!popup || path[level] < 0 || path[level] >= popup.items.length) break;
                this.highlight(level, path[level]);
            }
        } else if (this.menu && keyboard) {
            this.focusBar(0);
        }
    }

    openMenu(index, keyboard) {
        const m = this.menu;
        this.removePopups();
        m.open = index;
        m.bar = index;
        m.keyboard = keyboard;
        m.path = [];
        m.titles.forEach((t, i) => t.classList.toggle('open', i === index));
        const item = m.items[index];
        if (item.kind === 'popup') this.openPopup(0, item.items, m.titles[index]);
        else m.titles[index].classList.add('open');
        if (keyboard && m.popups[0]) this.highlight(0, this.nextItem(m.popups[0].items, -1, 1));
    }

    focusBar(index) {
        const m = this.menu;
        this.removePopups();
        m.open = -1;
        m.keyboard = true;
        m.bar = index;
        m.titles.forEach((t, i) => {
            t.classList.remove('open');
            t.classList.toggle('focus', i === index);
        });
    }

    closeMenus(keepBar) {
        const m = this.menu;
        if (!m) return;
        this.removePopups();
        m.open = -1;
        m.path = [];
        m.titles.forEach((t) => t.classList.remove('open', 'focus'));
        if (keepBar && m.keyboard && m.bar >= 0) m.titles[m.bar].classList.add('focus');
        else {
            m.keyboard = false;
            m.bar = -1;
        }
    }

    openPopup(level, items, anchor) {
        const m = this.menu;
        while (m.popups.length > level) m.popups.pop().element.remove();
        m.path.length = level;
        const element = el('div', 'menu-popup');
        element.setAttribute('role', 'menu');
        const rows = items.map((item, index) => {
            if (item.kind === 'separator') return element.appendChild(el('div', 'menu-separator'));
            const mark = el('span', 'mark', item.checked ? (item.radio ? '•' : '√') : '');
            const row = el('div', 'menu-item', mark, labelNode(item),
                el('span', 'key-text', item.kind === 'popup' ? '►' : item.keyText || ''));
            row.setAttribute('role', 'menuitem');
            row.addEventListener('pointerenter', () => {
                this.highlight(level, index);
            });
            row.addEventListener('pointerup', (e) => {
                if (e.button === 0) this.choose(level, index);
            });
            row.addEventListener('pointerdown', (e) => e.preventDefault());
            return element.appendChild(row);
        });
        this.desk.append(element);
        m.popups.push({ element, items, rows, anchor, level, highlighted: -1 });
        this.placePopups();
    }

    placePopups() {
        const m = this.menu;
        const ui = this.uiScale();
        for (const p of m.popups) {
            const a = p.anchor.getBoundingClientRect();
            const r = p.element.getBoundingClientRect();
            const pageWidth = document.documentElement.clientWidth;
            const pageHeight = document.documentElement.clientHeight;
            let left = p.level === 0 ? a.left : a.right - 2;
            let top = p.level === 0 ? a.bottom : a.top - 3;
            if (left + r.width > pageWidth) left = p.level === 0 ? pageWidth - r.width : a.left - r.width + 2;
            if (top + r.height > pageHeight) top = Math.max(0, pageHeight - r.height);
            // A zoomed element's own position is in its zoomed pixels.
            p.element.style.left = `${Math.max(0, left) / ui}px`;
            p.element.style.top = `${Math.max(0, top) / ui}px`;
        }
    }

    removePopups() {
        if (!this.menu) return;
        for (const p of this.menu.popups) p.element.remove();
        this.menu.popups = [];
    }

    nextItem(items, from, step) {
        const n = items.length;
        for (let k = 1; k <= n; k++) {
            const i = ((from + step * k) % n + n) % n;
            if (items[i].kind !== 'separator') return i;
        }
        return -1;
    }

    // Highlights row `index` of popup `level`; a popup row opens its child (the mouse's way).
    highlight(level, index) {
        const m = this.menu;
        const p = m.popups[level];
        if (!p || index < 0) return;
        p.rows.forEach((r, i) => r.classList.toggle('highlight', i === index));
        p.highlighted = index;
        m.path[level] = index;
        m.path.length = level + 1;
        while (m.popups.length > level + 1) m.popups.pop().element.remove();
        const item = p.items[index];
        if (item.kind === 'popup' && !m.keyboard) this.openPopup(level + 1, item.items, p.rows[index]);
    }

    choose(level, index) {
        const m = this.menu;
        const p = m.popups[level];
        const item = p && p.items[index];
        if (!item || item.kind === 'separator') return;
        if (item.kind === 'popup') {
            this.openPopup(level + 1, item.items, p.rows[index]);
            if (m.keyboard) this.highlight(level + 1, this.nextItem(item.items, -1, 1));
            return;
        }
        this.closeMenus(false);
        if (item.kind === 'page') this.queue(EV.copyLink);
        else this.queue(EV.command, m.hwnd, item.id);
    }

    // The keys of an open menu or a focused bar: arrows, Enter, Escape, letters.
    menuKey(e) {
        const m = this.menu;
        const level = m.popups.length - 1;
        const p = m.popups[level];
        const letter = keyLetter(e);
        if (e.key === 'Escape') {
            if (level > 0) {
                m.popups.pop().element.remove();
                m.path.length = level;
            } else if (m.open >= 0) this.focusBar(m.open);
            else this.closeMenus(false);
        } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
            const step = e.key === 'ArrowRight' ? 1 : -1;
            const current = p && p.highlighted >= 0 ? p.items[p.highlighted] : null;
            if (step > 0 && current && current.kind === 'popup') this.choose(level, p.highlighted);
            else if (step < 0 && level > 0) {
                m.popups.pop().element.remove();
                m.path.length = level;
            } else {
                const next = (m.bar + step + m.items.length) % m.items.length;
                if (m.open >= 0) this.openMenu(next, true);
                else this.focusBar(next);
            }
        } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            if (!p) this.openMenu(Math.max(m.bar, 0), true);
            else this.highlight(level, this.nextItem(p.items, p.highlighted, e.key === 'ArrowDown' ? 1 : -1));
        } else if (e.key === 'Enter' || e.key === ' ') {
            if (p && p.highlighted >= 0) this.choose(level, p.highlighted);
            else if (!p && m.bar >= 0) this.openMenu(m.bar, true);
        } else if (letter && !e.ctrlKey && !e.metaKey) {
            if (!p) {
                const i = m.items.findIndex((item) => sameLetter(letter, mnemonicOf(item)));
                if (i >= 0) this.openMenu(i, true);
            } else {
                const i = p.items.findIndex((item) => item.kind !== 'separator' &&
                    sameLetter(letter, mnemonicOf(item)));
                if (i >= 0) {
                    this.highlight(level, i);
                    this.choose(level, i);
                }
            }
        } else if (e.key === 'F10' || e.key === 'Alt') {
            this.closeMenus(false);
        } else {
            return false;
        }
        return true;
    }

    // ---- Keys ------------------------------------------------------------------------------

    keyDown(e) {
        this.altAlone = e.key === 'Alt';
        if (this.files || this.boxes.length || this.dialog) return; // their own handlers
        if (e.target.closest && e.target.closest('.notice')) return; // the link's own field
        if (!this.mainWindow) return;
        const m = this.menu;
        if (m && (m.open >= 0 || m.keyboard)) {
            if (this.menuKey(e)) e.preventDefault();
            return;
        }
        const letter = keyLetter(e);
        if (m && e.altKey && !e.ctrlKey && letter) {
            const i = m.items.findIndex((item) => sameLetter(letter, mnemonicOf(item)));
            if (i >= 0) {
                this.openMenu(i, true);
                e.preventDefault();
                return;
            }
        }
        if (m && e.key === 'F10' && !e.shiftKey) {
            this.focusBar(0);
            e.preventDefault();
            return;
        }
        if (e.ctrlKey || e.metaKey || e.altKey || e.key === 'Alt') return; // the browser's
        const chars = [...e.key];
        const typed = chars.length === 1 && e.key.length === 1 ? e.key.charCodeAt(0) : 0;
        this.queue(EV.key, this.mainWindow, 1, e.location === 3 ? 1 : 0, typed, 0, 0, e.key);
        if (e.key !== 'F5' && e.key !== 'F11' && e.key !== 'F12') e.preventDefault();
    }

    keyUp(e) {
        // Alt pressed and released alone takes the keyboard to the menu bar, as F10 does.
        if (e.key === 'Alt' && this.altAlone && !this.modalOpen() && this.menu) {
            e.preventDefault();
            if (this.menu.open >= 0 || this.menu.keyboard) this.closeMenus(false);
            else this.focusBar(0);
            return;
        }
        if (this.modalOpen() || !this.mainWindow || e.ctrlKey || e.metaKey || e.altKey) return;
        if (this.menu && (this.menu.open >= 0 || this.menu.keyboard)) return;
        this.queue(EV.key, this.mainWindow, 0, e.location === 3 ? 1 : 0, 0, 0, 0, e.key);
    }

    // ---- Dialogs ---------------------------------------------------------------------------

    // A modal window of the page: a caption with a close button, and its contents.
    modalWindow(className, caption, onClose) {
        const dialog = el('dialog', `modal ${className}`);
        const close = el('button', 'close', '×');
        close.tabIndex = -1;
        close.title = T.close;
        close.addEventListener('click', onClose);
        dialog.append(el('div', 'caption', el('span', 'title', caption), close));
        dialog.addEventListener('cancel', (e) => e.preventDefault());
        // Tab goes round within the window, as on the desktop.
        dialog.addEventListener('keydown', (e) => {
            // A template dialog's Tab goes the dialog manager's way, through the host.
            if (e.key !== 'Tab' || e.altKey || e.ctrlKey || dialog.classList.contains('template')) return;
            const stops = [...dialog.querySelectorAll('input, button, select, textarea')]
                .filter((x) => x.tabIndex >= 0 && !x.disabled && !x.hidden && x.offsetParent !== null);
            if (!stops.length) return;
            const i = stops.indexOf(document.activeElement);
            const last = stops.length - 1;
            if (e.shiftKey ? i <= 0 : i === last || i < 0) {
                e.preventDefault();
                stops[e.shiftKey ? last : 0].focus();
            }
        });
        document.body.append(dialog);
        return dialog;
    }

    openDialog(spec) {
        this.closeMenus(false);
        const element = this.modalWindow('template', spec.caption,
            () => this.queue(EV.dialogCommand, 0, IDCANCEL));
        const client = el('div', 'client');
        client.style.width = `${spec.width}px`;
        client.style.height = `${spec.height}px`;
        element.append(client);
        const widgets = spec.widgets.map((w, i) => {
            let node;
            let control = null;
            const state = spec.items[i];
            switch (w.kind) {
            case 'field':
                node = control = el('input', 'field');
                control.type = 'text';
                control.spellcheck = false;
                control.autocomplete = 'off';
                break;
            case 'panel':
                node = el('div', 'panel');
                break;
            case 'radio': {
                control = el('input');
                control.type = 'radio';
                control.name = `group-${w.group}`;
                node = el('label', 'radio', control, el('span', 'text'));
                break;
            }
            case 'button':
                node = control = el('button', 'push');
                control.type = 'button';
                control.addEventListener('click', () => this.queue(EV.dialogCommand, 0, w.id));
                break;
            default:
                node = el('div', w.wraps ? 'static wraps' : 'static');
            }
            node.style.left = `${w.left}px`;
            node.style.top = `${w.top}px`;
            node.style.width = `${w.width}px`;
            node.style.height = `${w.height}px`;
            if (control) control.tabIndex = w.tabStop ? 0 : -1;
            if (w.id >= 0) node.dataset.id = String(w.id);
            return { spec: w, node, control, state };
        });
        // Panels under everything drawn over them; tab order is the template's among the rest.
        for (const i of spec.stacking) client.append(widgets[i].node);
        const dialog = { spec, element, widgets };
        this.dialog = dialog;
        this.updateDialog(spec);
        element.addEventListener('keydown', (e) => this.dialogKey(dialog, e));
        element.showModal();
        this.placeDialog(dialog);
        const first = spec.focus >= 0 ? widgets[spec.focus].control : null;
        if (first) {
            first.focus();
            if (first.select) first.select();
        }
        this.queue(EV.dialogMeasured, 0, 0, 0, 0, 0, 0, widgets.map((w) => this.textNeed(w)).join(','));
    }

    // The width, in the template's pixels, that a widget's text needs in the page's font: a
    // line's width, the least width at which a wrapping text keeps to its box's height, a
    // radio button's or push button's whole label; 0 for a widget without text to fit.
    textNeed(w) {
        const text = [w.state.before, w.state.key, w.state.after].join('');
        if (!text || w.spec.kind === 'field' || w.spec.kind === 'panel') return 0;
        const style = getComputedStyle(w.node);
        const context = (this.measure ||= el('canvas').getContext('2d'));
        context.font = `${style.fontSize} ${style.fontFamily}`;
        const width = (t) => context.measureText(t).width;
        if (w.spec.kind === 'button') return Math.ceil(width(text) + 2 * 8 + 4);
        if (w.spec.kind === 'radio') return Math.ceil(width(text) + 13 + 6);
        if (!w.spec.wraps) return Math.ceil(width(text) + 1);
        // Greedy line breaking at blanks, as the label wraps.
        const lineHeight = parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.15;
        const lines = Math.max(1, Math.floor(w.spec.height / lineHeight));
        const words = text.split(/\s+/).filter(Boolean);
        const fits = (limit) => {
            let used = 1, line = '';
            for (const word of words) {
                const next = line ? `${line} ${word}` : word;
                if (width(next) <= limit) line = next;
                else if (!line || width(word) > limit) return false;
                else {
                    used++;
                    line = word;
                }
            }
            return used <= lines;
        };
        for (let limit = w.spec.width; limit < 4 * w.spec.width; limit += 2)
            if (fits(limit)) return limit;
        return 4 * w.spec.width;
    }

    // The widgets where the host gave their texts room (FitDialog), and the dialog as wide.
    placeDialogWidgets(placed) {
        const d = this.dialog;
        if (!d) return;
        d.element.querySelector('.client').style.width = `${placed.width}px`;
        placed.boxes.forEach(([left, , right], i) => {
            const w = d.widgets[i];
            if (!w) return;
            w.node.style.left = `${left}px`;
            w.node.style.width = `${right - left}px`;
        });
        this.placeDialog(d);
    }

    dialogKey(dialog, e) {
        const focused = dialog.widgets.findIndex((w) => w.control && w.control === document.activeElement);
        const onRadio = focused >= 0 && dialog.widgets[focused].spec.kind === 'radio';
        const arrows = { ArrowDown: 4, ArrowRight: 4, ArrowUp: 5, ArrowLeft: 5 };
        if (e.key === 'Enter') {
            e.preventDefault();
            this.queue(EV.dialogKey, 0, 0, focused);
        } else if (e.key === 'Escape') {
            e.preventDefault();
            this.queue(EV.dialogKey, 0, 1, -1);
        } else if (e.key === 'Tab' && !e.altKey && !e.ctrlKey) {
            // The host knows the dialog manager's way from tab stop to tab stop.
            e.preventDefault();
            e.stopPropagation();
            this.queue(EV.dialogKey, 0, e.shiftKey ? 3 : 2, focused);
        } else if (onRadio && e.key in arrows) {
            e.preventDefault();
            this.queue(EV.dialogKey, 0, arrows[e.key], focused);
        } else if (e.altKey && keyLetter(e)) {
            const letter = keyLetter(e);
            const i = dialog.widgets.findIndex((w) => sameLetter(letter, mnemonicOf(w.state)));
            if (i < 0) return;
            e.preventDefault();
            const w = dialog.widgets[i];
            if (w.spec.kind === 'button') this.queue(EV.dialogCommand, 0, w.spec.id);
            else if (w.spec.kind === 'radio') {
                w.control.checked = true;
                w.control.focus();
            } else {
                // A label's letter takes the focus to the next control that can have it.
                const next = dialog.widgets.slice(i + 1).find((n) => n.control && n.spec.focusable);
                if (next) next.control.focus();
            }
        }
    }

    // Where the template puts the dialog: relative to its owner's client area.
    placeDialog(dialog) {
        const owner = this.windows.get(dialog.spec.owner) || this.windows.get(this.mainWindow);
        const scale = this.zoom / (window.devicePixelRatio || 1);
        if (!owner) return;
        const r = owner.canvas.getBoundingClientRect();
        const z = this.uiScale();
        const box = dialog.element.getBoundingClientRect();
        const pageWidth = document.documentElement.clientWidth;
        const pageHeight = document.documentElement.clientHeight;
        const left = Math.min(r.left + dialog.spec.x * scale, pageWidth - box.width);
        const top = Math.min(r.top + dialog.spec.y * scale, pageHeight - box.height);
        dialog.element.style.left = `${Math.max(0, left) / z}px`;
        dialog.element.style.top = `${Math.max(0, top) / z}px`;
    }

    updateDialog(spec) {
        const d = this.dialog;
        if (!d) return;
        spec.items.forEach((state, i) => {
            const w = d.widgets[i];
            if (!w) return;
            w.state = state;
            switch (w.spec.kind) {
            case 'field':
                if (state.limit > 0) w.control.maxLength = state.limit;
                if (w.control.value !== state.text) w.control.value = state.text;
                break;
            case 'radio':
                w.control.checked = state.checked;
                w.node.querySelector('.text').replaceChildren(labelNode(state));
                break;
            case 'button':
                w.control.replaceChildren(labelNode(state));
                break;
            case 'panel':
                break;
            default:
                w.node.replaceChildren(labelNode(state));
            }
        });
    }

    focusDialogWidget(index) {
        const w = this.dialog && this.dialog.widgets[index];
        if (!w || !w.control) return;
        w.control.focus();
        if (w.spec.kind === 'field') w.control.select();
    }

    closeDialog() {
        if (!this.dialog) return;
        this.dialog.element.close();
        this.dialog.element.remove();
        this.dialog = null;
        this.giveBackFocus();
    }

    dialogText(index) {
        const w = this.dialog && this.dialog.widgets[index];
        return w && w.control && w.spec.kind === 'field' ? w.control.value : '';
    }

    dialogChecked(index) {
        const w = this.dialog && this.dialog.widgets[index];
        return !!(w && w.control && w.spec.kind === 'radio' && w.control.checked);
    }

    giveBackFocus() {
        if (this.modalOpen()) return;
        const main = this.windows.get(this.mainWindow);
        if (main) main.canvas.focus({ preventScroll: true });
    }

    // ---- Message boxes ---------------------------------------------------------------------

    showBox(spec) {
        this.closeMenus(false);
        const answer = (a) => this.queue(EV.boxAnswer, 0, a);
        const element = this.modalWindow('box', spec.caption, () => answer(spec.escape));
        const icon = spec.icon ? el('div', `box-icon ${spec.icon}`) : null;
        const row = el('div', 'box-body', icon, el('div', 'box-text', spec.text));
        const buttons = el('div', 'box-buttons');
        let focus = null;
        for (const b of spec.buttons) {
            const button = el('button', 'push', labelNode(b));
            button.type = 'button';
            button.dataset.answer = String(b.answer);
            button.addEventListener('click', () => answer(b.answer));
            buttons.append(button);
            if (b.answer === spec.default) focus = button;
        }
        element.append(row, buttons);
        element.addEventListener('keydown', (e) => {
            if (e.key === 'Escape') {
                e.preventDefault();
                answer(spec.escape);
                return;
            }
            const letter = keyLetter(e);
            if (!letter || e.ctrlKey || e.metaKey) return;
            const b = spec.buttons.find((x) => sameLetter(letter, mnemonicOf(x)));
            if (b) {
                e.preventDefault();
                answer(b.answer);
            }
        });
        this.boxes.push(element);
        element.showModal();
        (focus || buttons.firstChild).focus();
    }

    hideBox() {
        const element = this.boxes.pop();
        if (!element) return;
        element.close();
        element.remove();
        this.giveBackFocus();
    }

    // ---- File choosers and files -----------------------------------------------------------

    // Writes `bytes` as NAME into the page's folder of files brought in; returns the path.
    writeFile(name, bytes) {
        const safe = String(name).replace(/[\/\\\0]/g, '_') || kLinkFile;
        this.fs.mkdirTree('/pliki');
        const path = `/pliki/${safe}`;
        this.fs.writeFile(path, bytes);
        return path;
    }

    async takeFile(file) {
        return this.writeFile(file.name, new Uint8Array(await file.arrayBuffer()));
    }

    chooseFile(path, filterIndex = 0) {
        if (!this.files) return;
        this.files.done = true;
        this.queue(EV.fileChosen, 0, filterIndex, 0, 0, 0, 0, path);
    }

    cancelFiles() {
        if (!this.files || this.files.done) return;
        this.files.done = true;
        this.queue(EV.fileCancelled);
    }

    openFiles(spec) {
        this.closeMenus(false);
        this.files = { save: spec.save, done: false, element: null };
        if (spec.save) this.openSave(spec);
        else this.openLoad(spec);
    }

    static matches(name, pattern) {
        return pattern.split(';').some((p) => {
            const re = new RegExp('^' + p.trim().replace(/[.+^${}()|[\]\\]/g, '\\$&')
                .replace(/\*/g, '.*').replace(/\?/g, '.') + '$', 'i');
            return p.trim() === '*.*' || re.test(name);
        });
    }

    // The chooser's list of file types, the one the program asked for chosen.
    static filterList(spec) {
        const type = el('select', 'file-type');
        spec.filters.forEach((f, i) => {
            const option = el('option', null, f.description);
            option.value = String(i);
            type.append(option);
        });
        type.value = String(Math.max(0, Math.min(spec.filterIndex, spec.filters.length - 1)));
        return type;
    }

    openLoad(spec) {
        const element = this.modalWindow('files', spec.title || T.open, () => this.cancelFiles());
        this.files.element = element;
        const list = el('select', 'file-list');
        list.size = 9;
        const type = Page.filterList(spec);
        const fill = () => {
            const pattern = spec.filters[Number(type.value)]?.pattern || '*.*';
            list.replaceChildren();
            const group = (title, folder, names) => {
                const shown = names.filter((n) => Page.matches(n, pattern));
                if (!shown.length) return;
                const g = el('optgroup');
                g.label = title;
                for (const n of shown) {
                    const option = el('option', null, n);
                    option.value = `${folder}/${n}`;
                    g.append(option);
                }
                list.append(g);
            };
            group(T.examples, spec.exampleFolder, spec.examples);
            if (spec.folder) group(`${T.folder}: ${spec.folder}`, spec.folder, spec.files);
            if (list.options.length) list.selectedIndex = 0;
        };
        type.addEventListener('change', fill);
        fill();
        const picker = el('input');
        picker.type = 'file';
        picker.accept = '.kul';
        picker.hidden = true;
        picker.addEventListener('change', async () => {
            if (picker.files[0]) this.chooseFile(await this.takeFile(picker.files[0]), Number(type.value));
        });
        const disk = el('button', 'push', labelNode(T.fromDisk));
        disk.type = 'button';
        disk.addEventListener('click', () => picker.click());
        const openSelected = () => {
            if (list.value) this.chooseFile(list.value, Number(type.value));
        };
        list.addEventListener('dblclick', openSelected);
        const open = el('button', 'push', labelNode(T.openButton));
        open.type = 'button';
        open.addEventListener('click', openSelected);
        const cancel = el('button', 'push', T.cancel);
        cancel.type = 'button';
        cancel.addEventListener('click', () => this.cancelFiles());
        element.append(el('div', 'files-body', list,
            el('label', 'file-type-row', el('span', null, T.fileType), type),
            el('div', 'files-disk', disk, el('span', 'drop-hint', T.dropHere), picker),
            el('div', 'box-buttons', open, cancel)));
        element.addEventListener('keydown', (e) => {
            if (e.key === 'Escape') {
                e.preventDefault();
                this.cancelFiles();
            } else if (e.key === 'Enter' && document.activeElement !== disk &&
                document.activeElement !== cancel) {
                e.preventDefault();
                openSelected();
            } else if (e.altKey && keyLetter(e)) {
                const letter = keyLetter(e);
                if (sameLetter(letter, mnemonicOf(T.fromDisk))) picker.click();
                else if (sameLetter(letter, mnemonicOf(T.openButton))) openSelected();
                else return;
                e.preventDefault();
            }
        });
        element.showModal();
        list.focus();
    }

    openSave(spec) {
        const suggested = spec.fileName || T.saveName;
        if (this.savePicker) {
            const types = spec.filters.filter((f) => f.pattern !== '*.*').map((f) => ({
                description: f.description,
                accept: { 'application/octet-stream': f.pattern.split(';').map((p) => p.trim().replace(/^\*/, '')) },
            }));
            window.showSaveFilePicker({ suggestedName: suggested, types }).then((handle) => {
                this.saveHandle = handle;
                this.chooseFile(handle.name, spec.filterIndex);
            }, (error) => {
                // No picker after all (no user activation, a policy): the page's own dialog.
                if (error && error.name === 'AbortError') this.cancelFiles();
                else {
                    this.savePicker = false;
                    this.openSave(spec);
                }
            });
            return;
        }
        const element = this.modalWindow('files save', spec.title || T.saveAs, () => this.cancelFiles());
        this.files.element = element;
        const name = el('input', 'field');
        name.type = 'text';
        name.value = suggested;
        name.spellcheck = false;
        const type = Page.filterList(spec);
        const save = () => {
            const n = name.value.trim().replace(/[\/\\\0]/g, '_');
            if (n) this.chooseFile(n, Number(type.value));
        };
        const ok = el('button', 'push', labelNode(T.saveButton));
        ok.type = 'button';
        ok.addEventListener('click', save);
        const cancel = el('button', 'push', T.cancel);
        cancel.type = 'button';
        cancel.addEventListener('click', () => this.cancelFiles());
        element.append(el('div', 'files-body',
            el('label', 'file-name-row', el('span', null, T.fileName), name),
            el('label', 'file-type-row', el('span', null, T.fileType), type),
            el('div', 'box-buttons', ok, cancel)));
        element.addEventListener('keydown', (e) => {
            if (e.key === 'Escape') {
                e.preventDefault();
                this.cancelFiles();
            } else if (e.key === 'Enter' && document.activeElement !== cancel) {
                e.preventDefault();
                save();
            }
        });
        element.showModal();
        name.focus();
        const dot = name.value.lastIndexOf('.');
        name.setSelectionRange(0, dot > 0 ? dot : name.value.length);
    }

    closeFiles() {
        if (!this.files) return;
        if (this.files.element) {
            this.files.element.close();
            this.files.element.remove();
        }
        this.files = null;
        this.giveBackFocus();
    }

    // The bytes of a saved file, exactly as the program wrote them.
    saved(link, name, bytes) {
        if (link) {
            this.showLink(`${location.origin}${location.pathname}#kul=${base64url(bytes)}`);
            return;
        }
        const handle = this.saveHandle;
        this.saveHandle = null;
        if (handle) {
            handle.createWritable().then(async (out) => {
                await out.write(bytes);
                await out.close();
            });
            return;
        }
        const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
        const a = el('a');
        a.href = url;
        a.download = name;
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    saveAbandoned() {
        this.saveHandle = null;
    }

    showLink(url) {
        document.querySelector('.notice')?.remove();
        const field = el('input', 'field link');
        field.readOnly = true;
        field.value = url;
        const text = el('span', null, T.linkCopied);
        const close = el('button', 'push', T.close);
        close.type = 'button';
        const notice = el('div', 'notice', text, field, close);
        notice.setAttribute('role', 'status');
        close.addEventListener('click', () => {
            notice.remove();
            this.giveBackFocus();
        });
        document.body.append(notice);
        this.lastLink = url;
        const copied = navigator.clipboard && navigator.clipboard.writeText
            ? navigator.clipboard.writeText(url) : Promise.reject(new Error('no clipboard'));
        copied.catch(() => {
            text.textContent = T.linkCopy;
            field.focus();
            field.select();
        });
        setTimeout(() => notice.remove(), 20000);
    }

    // A document the program opens (the guide), in a tab of its own; false when the browser
    // refuses one.
    openDocument(name, bytes) {
        const types = { html: 'text/html;charset=utf-8', htm: 'text/html;charset=utf-8',
            txt: 'text/plain;charset=utf-8', kul: 'text/plain;charset=windows-1250' };
        const ext = name.split('.').pop().toLowerCase();
        const url = URL.createObjectURL(new Blob([bytes], { type: types[ext] || 'application/octet-stream' }));
        const opened = window.open(url, '_blank');
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        return !!opened;
    }

    programEnded() {
        for (const w of this.windows.values()) w.element.remove();
        this.windows.clear();
        const restart = el('button', 'push', T.restart);
        restart.addEventListener('click', () => location.reload());
        this.desk.append(el('div', 'ended', el('p', null, T.ended), restart));
        restart.focus();
        this.endedAt = performance.now();
    }

    // The state after a run of --steps: its digest as the batch mode's --hash makes it (the
    // doubles' bytes, then " METHOD" for any method but Euler's).
    async reportState(values, method) {
        const doubles = new Uint8Array(values.buffer, values.byteOffset, values.byteLength);
        const word = method ? new TextEncoder().encode(` ${method}`) : new Uint8Array(0);
        const bytes = new Uint8Array(doubles.length + word.length);
        bytes.set(doubles);
        bytes.set(word, doubles.length);
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        const hex = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
        this.state = { values: Array.from(values), digest: hex };
        const out = el('pre', 'digest', hex);
        out.id = 'digest';
        document.body.append(out);
    }

    // ---- Cursors and the icon --------------------------------------------------------------

    static imageUrl(argb, width, height) {
        const canvas = el('canvas');
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d');
        const image = context.createImageData(width, height);
        for (let i = 0; i < width * height; i++) {
            const p = argb[i];
            image.data[4 * i] = (p >>> 16) & 255;
            image.data[4 * i + 1] = (p >>> 8) & 255;
            image.data[4 * i + 2] = p & 255;
            image.data[4 * i + 3] = p >>> 24;
        }
        context.putImageData(image, 0, 0);
        return canvas.toDataURL('image/png');
    }

    setCursor(key, argb, width, height, hotX, hotY, arrow) {
        if (!this.cursors.has(key)) {
            this.cursors.set(key, arrow || !width ? 'default'
                : `url(${Page.imageUrl(argb, width, height)}) ${hotX} ${hotY}, crosshair`);
        }
        this.cursorCss = this.cursors.get(key);
        for (const w of this.windows.values()) w.canvas.style.cursor = this.cursorCss;
    }

    setIcon(argb, width, height) {
        const url = Page.imageUrl(argb, width, height);
        for (const img of document.querySelectorAll('.caption .icon')) img.src = url;
        this.iconUrl = url;
        const link = document.querySelector('link[rel="icon"]');
        if (link) link.href = url;
    }

    // The program's clock (GlobalT), read from its memory, for tests.
    simulatedTime() {
        return this.module && this.clock ? this.module.HEAPF64[this.clock] : NaN;
    }
}

// ---- Start-up ------------------------------------------------------------------------------

// The program's arguments from the page's address: ?speed=, ?zoom=, ?method=, ?steps= and the
// file of a #kul= link.
function programArguments(linkPath) {
    const args = ['--languages', browserLanguages().join(',')];
    const query = new URLSearchParams(location.search);
    for (const name of ['speed', 'zoom', 'method', 'steps']) {
        const value = query.get(name);
        if (value !== null) args.push(`--${name}`, value);
    }
    if (linkPath) args.push(linkPath);
    return args;
}

async function start() {
    const page = new Page();
    window.kulmera = page;
    const loading = el('div', 'loading', T.loading);
    loading.id = 'loading';
    page.desk.append(loading);
    // The faces come while the program compiles; it starts once they are in its files. The
    // page's own texts are drawn with the same Liberation Sans, from the same bytes.
    const faces = Promise.all(faceFiles.map(async (name) => {
        const response = await fetch(`faces/${name}`);
        if (!response.ok) throw new Error(`faces/${name}: ${response.status}`);
        return [name, new Uint8Array(await response.arrayBuffer())];
    }));
    faces.then((all) => {
        const sans = all.find(([name]) => name === 'LiberationSans-Regular.ttf');
        if (!sans) return;
        const face = new FontFace('Kulmera Sans', sans[1]);
        document.fonts.add(face);
        face.load().catch(() => {});
    }, () => {});
    const fail = (error) => {
        loading.textContent = `${T.failed} ${error && error.message ? error.message : error}`;
    };
    try {
        const link = linkBytes(location.hash);
        const module = {
            page,
            noExitRuntime: true,
            arguments: programArguments(link ? `/pliki/${kLinkFile}` : null),
            preRun: [(m) => {
                page.fs = m.FS;
                // The program as installed: it finds its data folder (/usr/share/kulmera, in
                // kulmera.data) beside the executable that /proc/self/exe names.
                m.FS.mkdirTree('/usr/bin');
                m.FS.symlink('/usr/bin/kulmera', '/proc/self/exe');
                m.addRunDependency('faces');
                faces.then((all) => {
                    m.FS.mkdirTree(faceFolder);
                    for (const [name, bytes] of all) m.FS.writeFile(`${faceFolder}/${name}`, bytes);
                    if (link) page.writeFile(kLinkFile, link);
                    m.removeRunDependency('faces');
                }, fail);
            }],
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
        };
        page.module = await createKulmera(module);
    } catch (error) {
        fail(error);
        throw error;
    }
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    });
}

start();
