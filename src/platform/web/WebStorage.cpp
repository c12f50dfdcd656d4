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
// The copies live under "waxline:file:" + path, as {t: ms since 1970, text}.
EM_JS(void, wx_storage_mount, (const char* path, volatile unsigned char* ready), {
    var folder = UTF8ToString(path);
    var prefix = 'waxline:file:';
    var restoreKept = function() {
        var store;
        try { store = window.localStorage; } catch (e) { return; }
        if (!store) return;
        for (var i = 0; i < store.length; i++) {
            var key = store.key(i);
            if (key.indexOf(prefix) !== 0) continue;
            var file = key.substring(prefix.length);
            // A NUL would end the path where the check reads it, not where the file system does.
            if (file.indexOf(String.fromCharCode(0)) >= 0 ||
                !Module.ccall('wx_storage_may_restore', 'number', ['string', 'string'], [folder, file])) {
                console.warn('waxline: a kept copy outside the data folder is ignored: ' + file);
                continue;
            }
            try {
                var kept = JSON.parse(store.getItem(key));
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
    var done = function(err) {
        if (err) console.warn('waxline: browser storage unavailable, progress will not be kept', err);
        try { restoreKept(); } catch (e) {}
        HEAPU8[ready] = 1;
    };
    var flush = function() { if (Module.waxlineSync) Module.waxlineSync(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function() { if (document.hidden) flush(); });
    try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, done);
    } catch (e) {
        done(e);
    }
});

// Writes the folder back to IndexedDB. A write that arrives while one is in flight is queued as
// one more pass, since overlapping syncs are refused.
EM_JS(void, wx_storage_sync, (), {
    if (!Module.waxlineSync) {
        var busy = false, again = false;
        var run = function() {
            if (busy) { again = true; return; }
            busy = true;
            FS.syncfs(false, function(err) {
                if (err) console.warn('waxline: saving to browser storage failed', err);
                busy = false;
                if (again) { again = false; run(); }
            });
        };
        Module.waxlineSync = run;
    }
    Module.waxlineSync();
});

EM_JS(void, wx_storage_keep, (const char* path), {
    var file = '/' + UTF8ToString(path).split('/').filter(function(part) { return part; }).join('/');
    var key = 'waxline:file:' + file;
    try {
        var text = FS.readFile(file, {encoding: 'utf8'});
        window.localStorage.setItem(key, JSON.stringify({t: Date.now(), text: text}));
    } catch (e) {
        // A stale copy must not win over the folder's newer file on the next load.
        try { window.localStorage.removeItem(key); } catch (e2) {}
    }
});
// clang-format on

namespace wx::webstorage {

void Mount(const char* folder, volatile unsigned char* ready) {
    wx_storage_mount(folder, ready);
}
void Sync() {
    wx_storage_sync();
}
void Keep(const char* path) {
    wx_storage_keep(path);
    wx_storage_sync();
}

}  // namespace wx::webstorage
