// The page's side of the board, an emscripten JS library linked into every program on
// the library. C++ calls the functions named kreidetafel_seite_* by name (Seite.h declares
// them); they run on the page's main thread, which paints the canvas, updates the bar and
// hands events over. The program runs on threads of its own. The page itself (Seite.html)
// keeps the markup and Module's settings; the painter's module is written in here as hex
// when the library is built.
(typeof addToLibrary === 'function' ? addToLibrary : function (teile) {
  mergeInto(LibraryManager.library, teile);
})({
  // The page's object, made on the main thread as the program's script loads; the program's
  // other threads load the script too, without a page.
  $Kreidetafel: {},
  $Kreidetafel__deps: ['$kreidetafelSeite'],
  $Kreidetafel__postset: 'if (!ENVIRONMENT_IS_PTHREAD) kreidetafelSeite(Kreidetafel);',

  $kreidetafelSeite: function (seite) {
    const brett = document.getElementById('brett');
    const zoom = document.getElementById('zoom');
    const ctx = brett.getContext('2d', { alpha: false });
    let bereit = false;
    let malerGeladen = false;
    let aufgebaut = false;
    let beendet = false;
    let geplant = false;
    let layout = null;
    let schliessenVerlangt = false;
    // For tests and benchmarks only: what the program wrote, frames painted, its end, and a
    // frame on demand. Not part of what a program's page offers.
    seite.pruefung = {
      zeilen: [],     // standard output, one entry per line
      fehler: [],     // standard error
      gemalt: 0,      // frames painted
      ende: false,
    };

    // The painter runs in a module of its own (Malmodul.cpp), carried here as hex: its
    // memory is not shared, so the canvas takes the image straight from it. Each frame
    // the program's board bits are copied over, and the painter paints.
    let maler = null;      // its exports, once it runs
    let bitlaenge = 0;     // bytes of the board's bits
    let massstab = 0;      // device pixels per page unit the image was made for
    let bildZeiger = 0;    // the image in the painter's memory
    let bild = null;       // the same as ImageData, made anew when its memory has grown
    (function malerLaden() {
      const hex = '@KREIDETAFEL_MALMODUL@';
      const bytes = new Uint8Array(hex.length / 2);
      for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
      let speicher = null;
      const keineUmgebung = function (anzahl, laenge) {
        const w = new Uint32Array(speicher.buffer);
        w[anzahl >> 2] = 0;
        w[laenge >> 2] = 0;
        return 0;
      };
      WebAssembly.instantiate(bytes, {
        env: { emscripten_notify_memory_growth: function () {} },
        wasi_snapshot_preview1: {
          proc_exit: function (status) { throw new Error('Malmodul: exit ' + status); },
          environ_sizes_get: keineUmgebung,
          environ_get: function () { return 0; },
        },
      }).then(function (r) {
        speicher = r.instance.exports.memory;
        r.instance.exports._initialize();
        maler = r.instance.exports;
        bitlaenge = maler.maler_bitlaenge();
        bildAnlegen();
      }, function (e) { console.error(e); }).then(function () {
        malerGeladen = true;
        startFreigeben();
      });
    })();

    // The program starts once the page has loaded, its painter runs and a frame has been
    // shown: its start does not compete with the page's.
    function startFreigeben() {
      if (aufgebaut || !bereit || !malerGeladen || document.readyState !== 'complete') return;
      aufgebaut = true;
      requestAnimationFrame(function () {
        setTimeout(function () { if (!beendet) Module._kreidetafel_seite_aufgebaut(); });
      });
    }
    addEventListener('load', startFreigeben);

    function bildAnlegen() {
      bild = null;
      bildZeiger = 0;
      if (maler && brett.width > 0 && brett.height > 0) {
        bildZeiger = maler.maler_bild(brett.width, brett.height, massstab);
      }
      seite.malenBald();
    }

    function malen() {
      geplant = false;
      if (beendet || !bereit || !bildZeiger) return;
      const bits = Module._kreidetafel_brettbits();
      if (!bits) return;
      new Uint8Array(maler.memory.buffer, maler.maler_bits(), bitlaenge)
        .set(HEAPU8.subarray(bits, bits + bitlaenge));
      maler.maler_malen(Module._kreidetafel_zoom());
      const puffer = maler.memory.buffer;
      if (!bild || bild.data.buffer !== puffer) {
        const w = brett.width, h = brett.height;
        bild = new ImageData(new Uint8ClampedArray(puffer, bildZeiger, w * h * 4), w, h);
      }
      ctx.putImageData(bild, 0, 0);
      seite.pruefung.gemalt++;
    }

    function groesse(w, h) {
      if (w === brett.width && h === brett.height && massstab === devicePixelRatio) return;
      brett.width = w;
      brett.height = h;
      massstab = devicePixelRatio;
      bildAnlegen();
    }

    // The canvas in whole device pixels, so that each is painted exactly once: crisp at
    // any devicePixelRatio.
    // The browser's own count where it has one, unless it disagrees with the ratio (as
    // under emulated scale factors).
    new ResizeObserver(function (eintraege) {
      const e = eintraege[eintraege.length - 1];
      let w = Math.round(e.contentRect.width * devicePixelRatio);
      let h = Math.round(e.contentRect.height * devicePixelRatio);
      const g = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      if (g && Math.abs(g.inlineSize - w) <= 1 && Math.abs(g.blockSize - h) <= 1) {
        w = g.inlineSize;
        h = g.blockSize;
      }
      groesse(w, h);
    }).observe(brett);
    // A new ratio (another screen, browser zoom) without a new size in page units.
    (function beobachteRatio() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function () {
        groesse(Math.round(brett.getBoundingClientRect().width * devicePixelRatio),
                Math.round(brett.getBoundingClientRect().height * devicePixelRatio));
        beobachteRatio();
      }, { once: true });
    })();

    function ladeLayout() {
      if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
        navigator.keyboard.getLayoutMap().then(function (m) { layout = m; }, function () {});
      }
    }
    ladeLayout();
    addEventListener('focus', ladeLayout);

    function laeuft() { return bereit && !beendet; }

    // Keys: the focused board hears every key once; with nothing focused the window's
    // hook hears them, repeats too; the zoom entry keeps its own.
    addEventListener('keydown', function (e) {
      if (!laeuft()) return;
      const fokus = document.activeElement;
      const brettHatFokus = fokus === brett;
      if (!brettHatFokus && fokus && fokus !== document.body) return;
      const grund = (layout && layout.get(e.code)) || '';
      const weiter = Module.ccall(
        'kreidetafel_taste', 'number',
        ['string', 'string', 'boolean', 'boolean', 'boolean', 'boolean', 'boolean', 'boolean'],
        [e.code, grund, brettHatFokus, e.repeat, e.shiftKey, e.ctrlKey, e.altKey, e.metaKey]);
      // The page's own use of a key handed on (scrolling, search) would be a second
      // effect; Tab still moves the focus and shortcuts stay the browser's.
      if ((weiter || brettHatFokus) && e.code !== 'Tab' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
      }
    }, true);

    function lage(e) {
      const r = brett.getBoundingClientRect();
      const x = e.clientX - r.left, y = e.clientY - r.top;
      return { x: x, y: y, ueber: x >= 0 && y >= 0 && x < r.width && y < r.height };
    }
    brett.addEventListener('pointerdown', function (e) {
      brett.focus({ preventScroll: true });
      try {
        brett.setPointerCapture(e.pointerId);  // beyond the page's edge too
      } catch (_) {}
      if (laeuft()) Module._kreidetafel_gedrueckt();
      e.preventDefault();
    });
    // Moves and the release of a gesture begun on the board count wherever the pointer
    // is by then; the program ignores them without one.
    addEventListener('pointermove', function (e) {
      if (!e.buttons || !laeuft()) return;
      const l = lage(e);
      Module._kreidetafel_bewegt(l.x, l.y, true);
    }, true);
    addEventListener('pointerup', function (e) {
      if (!laeuft()) return;
      const l = lage(e);
      Module._kreidetafel_losgelassen(e.button === 0, l.x, l.y, l.ueber, e.buttons !== 0);
    }, true);
    addEventListener('pointercancel', function () {
      if (laeuft()) Module._kreidetafel_abgebrochen();
    }, true);
    // In a frame, as in the class server's editor, the page tells its parent each line the
    // program writes and its end, and ends it when the parent asks. Whoever frames a program
    // may read what it writes: that is the program's own, no secret of the page's.
    const imRahmen = window.parent !== window;
    seite.rahmen = function (art, zeile) {
      if (!imRahmen) return;
      const nachricht = { kreidetafel: art };
      if (zeile !== undefined) nachricht.zeile = zeile;
      window.parent.postMessage(nachricht, '*');
    };
    addEventListener('message', function (e) {
      if (!imRahmen || e.source !== window.parent || !e.data ||
          e.data.kreidetafel !== 'schliessen') return;
      // Before the program is up there is nothing to end yet: it ends once it is.
      if (bereit) seite.beenden();
      else schliessenVerlangt = true;
    });

    brett.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    brett.addEventListener('wheel', function (e) {
      e.preventDefault();
      if (laeuft()) Module._kreidetafel_rad(-e.deltaY);  // > 0: away from the user
    }, { passive: false });

    zoom.addEventListener('input', function () {
      if (laeuft()) Module.ccall('kreidetafel_zoomtext', null, ['string'], [zoom.value]);
    });
    // A click on the bar outside the entry leaves nothing focused, as on the desktop.
    document.getElementById('leiste').addEventListener('mousedown', function (e) {
      if (e.target !== zoom) {
        e.preventDefault();
        if (document.activeElement) document.activeElement.blur();
      }
    });
    document.getElementById('schliessen').addEventListener('click', function () {
      if (bereit) seite.beenden();
    });

    seite.malenBald = function () {
      if (!geplant) {
        geplant = true;
        requestAnimationFrame(malen);
      }
    };
    // For the benchmark: a frame now, with every row painted anew where `ganz`.
    seite.pruefung.malenJetzt = function (ganz) {
      if (ganz && maler) maler.maler_vergessen();
      malen();
    };
    // Ends the program: its threads stop, and this thread unwinds out of it.
    seite.beenden = function () {
      if (beendet) return;
      try {
        Module._kreidetafel_schliessen();
      } catch (e) {
        if (e !== 'unwind') throw e;
      }
    };
    seite.text = function (element, text) {
      const schild = element && document.getElementById(element);
      if (schild) schild.textContent = text;
    };
    seite.zoomText = function (text) { zoom.value = text; };
    seite.bereit = function () {
      bereit = true;
      seite.malenBald();
      startFreigeben();
      if (schliessenVerlangt) setTimeout(seite.beenden);
    };
    seite.beendet = function () {
      if (beendet) return;
      beendet = true;
      seite.pruefung.ende = true;
      zoom.disabled = true;
      document.getElementById('schliessen').disabled = true;
      document.getElementById('ende').style.display = 'flex';
      seite.rahmen('beendet');
    };
  },

  kreidetafel_seite_bereit__deps: ['$Kreidetafel'],
  kreidetafel_seite_bereit: function () {
    Kreidetafel.bereit();
  },

  // `element` names the label's element; one the page does not have shows nothing.
  kreidetafel_seite_text__deps: ['$Kreidetafel'],
  kreidetafel_seite_text: function (element, text, laenge) {
    Kreidetafel.text(UTF8ToString(element), UTF8ToString(text, laenge));
  },

  kreidetafel_seite_zoomtext__deps: ['$Kreidetafel'],
  kreidetafel_seite_zoomtext: function (text, laenge) {
    Kreidetafel.zoomText(UTF8ToString(text, laenge));
  },

  kreidetafel_seite_malen_bald__deps: ['$Kreidetafel'],
  kreidetafel_seite_malen_bald: function () {
    Kreidetafel.malenBald();
  },

  // Ends the program once the main thread's current jobs are done.
  kreidetafel_seite_schliessen_bald__deps: ['$Kreidetafel'],
  kreidetafel_seite_schliessen_bald: function () {
    setTimeout(Kreidetafel.beenden);
  },

  // Every thread stops now, whatever it is doing, and nothing of the program is torn down or
  // freed, as on the desktop: a thread still running would use it. emscripten has no call
  // for that: its own exit runs the static destructors, then frees each thread's stack and
  // data, and only then stops the threads. So this reaches into its runtime, and says so
  // when the runtime has changed under it. This thread unwinds to the page and runs nothing
  // more of the program: a lock a stopped thread held stays taken.
  kreidetafel_seite_beenden__deps: ['$Kreidetafel'],
  kreidetafel_seite_beenden: function () {
    Kreidetafel.beendet();
    if (typeof PThread !== 'object' || !Array.isArray(PThread.runningWorkers) ||
        !Array.isArray(PThread.unusedWorkers) || typeof PThread.pthreads !== 'object' ||
        typeof ABORT !== 'boolean') {
      throw new Error('Kreidetafel: this emscripten keeps its threads otherwise; ' +
                      'the program cannot be ended');
    }
    PThread.runningWorkers.concat(PThread.unusedWorkers).forEach(function (w) {
      w.terminate();
    });
    PThread.runningWorkers = [];
    PThread.unusedWorkers = [];
    PThread.pthreads = {};
    EXITSTATUS = 0;
    ABORT = true;
    throw 'unwind';
  },
});
