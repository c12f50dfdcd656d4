#include "platform/web/WebStorage.h"

#include "platform/FolderPath.h"

#include <emscripten/emscripten.h>

// Any page script may write localStorage: only a file of the data folder is restored from it,
// never one elsewhere in the file system (the assets).
extern "C" EMSCRIPTEN_KEEPALIVE int wx_storage_may_restore(const char* folder, const char* path) {
    return wx::IsPlainPathInside(folder, path) ? 1 : 0;
}

// The JavaScript bodies below are left as written: the formatter reads them as C++ and would
// break their operators (`!==` into `!= =`).
// clang-format off
// The copies live under "waxline:file:" + path, as {t: ms since 1970, text}. Module.waxlineStore
// holds what the three calls below share: whether this tab still owns the folder, and how a
// refused write is reported.
EM_JS(void, wx_storage_mount, (const char* path, volatile unsigned char* ready,
                               volatile unsigned char* failed, volatile unsigned char* taken), {
    var folder = UTF8ToString(path);
    var prefix = 'waxline:file:';
    var store = Module.waxlineStore = {
        folder: folder,
        taken: false,
        fail: function(why, err) {
            if (HEAPU8[failed]) return;
            HEAPU8[failed] = 1;
            console.warn('waxline: ' + why + ', progress will not be kept', err);
        }
    };
    // Each save is also put in a database of its own, one small transaction the browser has on
    // disk once it completes: localStorage reaches the disk seconds later, the folder's own
    // sync takes longer to complete (docs/runner.md).
    store.openKept = function(then) {
        if (store.kept) return then(store.kept);
        try {
            var request = indexedDB.open('waxline-kept', 1);
            request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
            request.onsuccess = function() {
                var db = request.result;
                db.onclose = db.onversionchange = function() { if (store.kept === db) store.kept = null; db.close(); };
                store.kept = db;
                then(db);
            };
            request.onerror = function(e) { e.preventDefault(); then(null); };
        } catch (e) {
            then(null);
        }
    };
    var readKept = function(then) {
        store.openKept(function(db) {
            if (!db) return then({});
            try {
                var files = {};
                var cursor = db.transaction('files').objectStore('files').openCursor();
                cursor.onsuccess = function() {
                    var c = cursor.result;
                    if (!c) return then(files);
                    files[c.key] = c.value;
                    c.continue();
                };
                cursor.onerror = function(e) { e.preventDefault(); then({}); };
            } catch (e) {
                then({});
            }
        });
    };
    var restoreKept = function(inDb) {
        var copies = {};
        for (var name in inDb) copies[prefix + name] = inDb[name];
        var local;
        try { local = window.localStorage; } catch (e) { store.fail('browser storage is blocked', e); }
        if (local) {
            for (var j = 0; j < local.length; j++) {
                var k = local.key(j);
                if (k.indexOf(prefix) !== 0) continue;
                try {
                    var copy = JSON.parse(local.getItem(k));
                    if (!copies[k] || copies[k].t < copy.t) copies[k] = copy;
                } catch (e) {
                    console.warn('waxline: a kept copy of ' + k + ' could not be read', e);
                }
            }
        } else if (!HEAPU8[failed]) {
            store.fail('this browser has no localStorage');
        }
        for (var key in copies) {
            var file = key.substring(prefix.length);
            // A NUL would end the path where the check reads it, not where the file system does.
            if (file.indexOf(String.fromCharCode(0)) >= 0 ||
                !Module.ccall('wx_storage_may_restore', 'number', ['string', 'string'], [folder, file])) {
                console.warn('waxline: a kept copy outside the data folder is ignored: ' + file);
                continue;
            }
            try {
                var kept = copies[key];
                var fileTime = -1;
                try { fileTime = FS.stat(file).mtime.getTime(); } catch (e) {}
                if (kept.t < fileTime) continue;  // the folder's copy is newer
                FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
                FS.writeFile(file, kept.text);
            } catch (e) {
                console.warn('waxline: a kept copy of ' + file + ' could not be restored', e);
            }
        }
    };
    // The folder is read once this tab owns it, so a save the other tab made just before is in.
    var load = function() {
        var done = function(err) {
            if (err) store.fail('browser storage unavailable', err);
            readKept(function(inDb) {
                try { restoreKept(inDb); } catch (e) {}
                HEAPU8[ready] = 1;
            });
        };
        try {
            FS.mkdir(folder);
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(true, done);
        } catch (e) {
            done(e);
        }
    };
    // Taken over: this tab's record is older than the other's from now on, so it writes nothing.
    var lose = function() {
        store.taken = true;
        HEAPU8[taken] = 1;
        console.log('waxline: the game was opened in another tab, which keeps the progress now');
        if (typeof showNotice === 'function')
            showNotice('Waxline is open in another tab. Tap to play here.', function() { location.reload(); });
    };
    var held = false;
    var locks = navigator.locks;
    if (!locks) {
        load();
    } else {
        var unlocked = function() {
            if (held) lose();
            else load();  // no lock to be had: play on as the only tab
        };
        try {
            locks.request('waxline-data-folder', {steal: true}, function() {
                held = true;
                load();
                return new Promise(function() {});  // held for as long as the page lives
            }).catch(unlocked);
        } catch (e) {
            unlocked();
        }
    }
    var flush = function() { if (Module.waxlineSync) Module.waxlineSync(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function() { if (document.hidden) flush(); });
});

// Writes the folder back to IndexedDB. A write that arrives while one is in flight is queued as
// one more pass, since overlapping syncs are refused. A connection the browser closes (the site's
// data cleared under the page) aborts its transaction, and the file system's sync then never
// calls back: such a sync, or one that fails or takes far too long, is given up and written again
// over a new connection, up to three times.
EM_JS(void, wx_storage_sync, (), {
    if (!Module.waxlineSync) {
        var store = Module.waxlineStore;
        var tooLongMs = 10000;
        var busy = false, again = false, pass = 0, timer = 0;
        var dropConnection = function() {
            var db = IDBFS.dbs[store.folder];
            delete IDBFS.dbs[store.folder];
            try { if (db) db.close(); } catch (e) {}
        };
        // Each pass answers once: by its callback, or by being given up.
        var write = function(done) {
            var mine = ++pass, answered = false;
            var answer = function(err, givenUp) {
                if (answered || mine !== pass) return;
                answered = true;
                clearTimeout(timer);
                // The file system still counts a sync given up as in flight.
                if (givenUp) FS.syncFSRequests = Math.max(0, FS.syncFSRequests - 1);
                done(err);
            };
            var db = IDBFS.dbs[store.folder];
            if (db && !db.waxlineWatched) {
                db.waxlineWatched = true;
                db.addEventListener('close', function() { answer(new Error('the browser closed the storage connection'), true); });
            }
            timer = setTimeout(function() { answer(new Error('no answer in ' + tooLongMs + ' ms'), true); }, tooLongMs);
            try { FS.syncfs(false, answer); } catch (e) { answer(e); }
        };
        var run = function() {
            if (store.taken) return;
            if (busy) { again = true; return; }
            busy = true;
            var finish = function(err) {
                if (err) store.fail('saving to browser storage failed', err);
                busy = false;
                if (again) { again = false; run(); }
            };
            // The browser may still be deleting the old database: a new one opened at once can fail.
            var tries = 0;
            var attempt = function() {
                write(function(err) {
                    if (!err || ++tries === 3) return finish(err);
                    dropConnection();
                    setTimeout(attempt, 300 * tries);
                });
            };
            attempt();
        };
        Module.waxlineSync = run;
    }
    Module.waxlineSync();
});

EM_JS(void, wx_storage_keep, (const char* path), {
    var store = Module.waxlineStore;
    if (store.taken) return;
    var file = '/' + UTF8ToString(path).split('/').filter(function(part) { return part; }).join('/');
    var key = 'waxline:file:' + file;
    var text;
    try { text = FS.readFile(file, {encoding: 'utf8'}); } catch (e) { return; }
    var copy = {t: Date.now(), text: text};
    store.openKept(function(db) {
        if (!db || store.taken) return;
        try {
            var put = db.transaction('files', 'readwrite', {durability: 'strict'});
            put.objectStore('files').put(copy, file);
            put.onerror = function(e) { e.preventDefault(); };
        } catch (e) {}
    });
    try {
        window.localStorage.setItem(key, JSON.stringify(copy));
    } catch (e) {
        store.fail('a save could not be copied to localStorage', e);
        // A stale copy must not win over the folder's newer file on the next load.
        try { window.localStorage.removeItem(key); } catch (e2) {}
    }
});
// clang-format on

namespace wx::webstorage {

void Mount(const char* folder, Status* status) {
    wx_storage_mount(folder, &status->ready, &status->failed, &status->taken);
}
void Sync() {
    wx_storage_sync();
}
void Keep(const char* path) {
    wx_storage_keep(path);
    wx_storage_sync();
}

}  // namespace wx::webstorage
