#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <kreidetafel/Eingabefeld.h>
#include <kreidetafel/Export.h>
#include <kreidetafel/Geo.h>
#include <kreidetafel/Matrix.h>
#include <kreidetafel/MausInterface.h>
#include <kreidetafel/Raster.h>
#include <kreidetafel/TastaturInterface.h>
#include <kreidetafel/Verschiebbar.h>

namespace kreidetafel {

// The drawing surface: the current picture, its figure lists, the keyboard
// listeners and the registered figures, and the handlers the toolkit calls.
//
// Every operation is safe from any thread. The lists, the drag state and the
// current matrix are guarded by one lock, which is never held while a listener,
// the raster or the zoom entry is called. Read the fields directly only while no
// other thread uses the surface (as a test does).
class KREIDETAFEL_KERN_API Malflaeche {
  public:
    Malflaeche();

    // Construction, by the board.
    void SetzeRaster(std::shared_ptr<Raster> ras);
    void SetzeZoomfeld(std::shared_ptr<Eingabefeld> wis);

    // Drawing.
    void SetZeichnen(bool b);
    void Hinzu(std::shared_ptr<Geo> o);
    void Abwischen();
    void Verschieben(std::int64_t x, std::int64_t y);
    void SetzeHintergrund();
    void WillTasteninfo(std::shared_ptr<TastaturInterface> o);
    void NeuZeichen();
    void AlleZeichnen();
    void ZureckSetzen();
    void Repaint();

    // Figure shortcuts.
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    void NeuerText(std::int64_t x, std::int64_t y, const std::string& text);

    // Figures that answer clicks and drags.
    void NeuesElementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                           std::shared_ptr<Geo> g);
    void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                 std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    void LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s);

    // Toolkit-facing.
    static constexpr std::uint16_t Schwarz = 0;
    static constexpr std::uint16_t Weiss = 65535;
    // The colour of raster pixel (xx, yy); w and h are not used.
    std::uint16_t zeichnen(int xx, int yy, int w, int h) const;
    // Fills a w x h image of 32-bit RGB pixels (0xffRRGGBB), `zeilenlaenge` pixels
    // per row, with exactly the colours `zeichnen` gives.
    void Bild(std::uint32_t* pixel, int w, int h, std::ptrdiff_t zeilenlaenge) const;
    void taste(const std::string& k);
    void Angetippt(float x, float y);
    void Gezogen(float x, float y);
    void ZiehenBeendet();
    void Gescrollt(float dy);

    // A copy of the current picture, taken whole.
    kreidetafel::Matrix Momentaufnahme() const;

    struct Ereignis {
        float X = 0;
        float Y = 0;
    };

    // Fields; all but Zoom are guarded by `sperre`.
    std::shared_ptr<Raster> raster;  // internal
    std::shared_ptr<kreidetafel::Matrix> Matrix;
    std::vector<std::shared_ptr<Geo>> Objekte;
    std::vector<std::shared_ptr<TastaturInterface>> Tasteninteressiert;
    std::vector<std::shared_ptr<Verschiebbar>> Klickbar;
    std::shared_ptr<Verschiebbar> Selektiert;
    bool Dragging = false;
    std::int64_t DragX = 0;
    std::int64_t DragY = 0;
    Ereignis DragEv;
    std::atomic<float> Zoom{1.0f};
    std::shared_ptr<Eingabefeld> Zoomfeld;
    bool Zeichnen = true;

    mutable std::mutex sperre;  // internal

  private:
    // These expect `sperre` held.
    void alleZeichnenIn(kreidetafel::Matrix& m) const;
    void leeren(std::shared_ptr<kreidetafel::Matrix> neu);
    void folgen(Geo& figur, float x, float y);
    // These take `sperre` held and release it before calling a listener.
    void ziehenBeginnen(std::unique_lock<std::mutex> lock, float x, float y);
    void ziehenWeiter(std::unique_lock<std::mutex> lock, float x, float y);
};

KREIDETAFEL_KERN_API std::shared_ptr<Malflaeche> NewMalflaeche();

}  // namespace kreidetafel
