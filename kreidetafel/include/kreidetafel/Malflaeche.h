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

/// @brief The drawing surface (Kreidetafel::Mal): the current picture, its figure
/// lists, the keyboard listeners and the registered figures, and the handlers the
/// toolkit calls.
///
/// Every operation is safe from any thread. The lists, the drag state and the
/// current matrix are guarded by one lock, which is never held while a listener,
/// the raster or the zoom entry is called, so listeners may call back into the
/// board. Read the fields directly only while no other thread uses the surface (as
/// a test does). Coordinates are board pixels (Geo).
class KREIDETAFEL_KERN_API Malflaeche {
  public:
    /// @brief An empty surface: a fresh matrix from the background, drawing on,
    /// zoom 1. Use NewMalflaeche.
    Malflaeche();

    /// @brief Sets the raster that shows the picture; called once, by the board.
    void SetzeRaster(std::shared_ptr<Raster> ras);
    /// @brief Sets the zoom entry the wheel steps; called once, by the board.
    void SetzeZoomfeld(std::shared_ptr<Eingabefeld> wis);

    /// @brief Drawing on (true): redraws every listed figure into a fresh copy of
    /// the background and shows it, even when drawing was on already. Drawing off
    /// (false): empties the figure lists (the registrations too) and starts a fresh
    /// matrix from the background, without showing it; keyboard listeners stay.
    void SetZeichnen(bool b);
    /// @brief Lists the figure `o`; while drawing is on it is drawn and shown at
    /// once, otherwise with the next redraw. The surface keeps `o` itself.
    void Hinzu(std::shared_ptr<Geo> o);
    /// @brief Lists the figures in order, as Hinzu for each, but in one step: the
    /// painter sees none or all of them, and a frame of many figures is listed at the
    /// cost of one. Empty references are skipped.
    void HinzuAlle(const std::vector<std::shared_ptr<Geo>>& figuren);
    /// @brief Empties the figure lists (the registrations too), resets the picture
    /// to the background and shows it. Drawing stays on or off.
    void Abwischen();
    /// @brief Moves every listed figure (not the registered ones) by (x, y) pixels;
    /// shown with the next redraw.
    void Verschieben(std::int64_t x, std::int64_t y);
    /// @brief Makes the current picture the background every fresh matrix starts
    /// from (Matrix::SetzeHintergrund).
    void SetzeHintergrund();
    /// @brief Registers a keyboard listener; there is no way to unregister, and one
    /// registered twice hears every key twice.
    void WillTasteninfo(std::shared_ptr<TastaturInterface> o);
    /// @brief Redraws the whole picture from a fresh copy of the background and
    /// shows it, whether drawing is on or off.
    void NeuZeichen();
    /// @brief Draws every listed figure, then every registered one, into the current
    /// matrix, without showing it.
    void AlleZeichnen();
    /// @brief Empties the figure lists, ends a drag and starts a fresh matrix, without
    /// showing it.
    void ZureckSetzen();
    /// @brief Asks the toolkit to show the current picture; does nothing while no
    /// raster is set. Never waits.
    void Repaint();

    /// @brief Hinzu of NewRechteck(x, y, b, h): the box from (x, y) to (x + b, y + h).
    void NeuesRechteck(std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    /// @brief Hinzu of a line from (x, y) to the end point (x2, y2); unlike NewLinie,
    /// which takes extents. Differences past the 64-bit range wrap around.
    void NeueLinie(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2);
    /// @brief Hinzu of NewText(x, y, text): glyphs in the 8 rows above y.
    void NeuerText(std::int64_t x, std::int64_t y, const std::string& text);

    /// @brief Registers the figure `g` under `name` for clicks and drags, with
    /// `quelle` as its listener, and redraws. The figure is drawn with every redraw
    /// until the registration is removed; a click goes to the figure registered
    /// last, a drag to the one registered first.
    void NeuesElementHinzu(std::shared_ptr<MausInterface> quelle, const std::string& name,
                           std::shared_ptr<Geo> g);
    /// @brief NeuesElementHinzu of NewRechteck(x, y, b, h).
    void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name,
                                 std::int64_t x, std::int64_t y, std::int64_t b, std::int64_t h);
    /// @brief Removes the last registration of listener `m` (the same object) under
    /// the name `s` and redraws; does nothing when there is none. A drag under way
    /// goes on.
    void LoescheObjekt(const std::shared_ptr<MausInterface>& m, const std::string& s);

    /// @brief The colour of an inked pixel and of the frame.
    static constexpr std::uint16_t Schwarz = 0;
    /// @brief The colour of every other pixel.
    static constexpr std::uint16_t Weiss = 65535;
    /// @brief The colour of raster pixel (xx, yy), counted from the raster's top-left
    /// corner: the board enlarged by the zoom, in a one-pixel black frame. `w` and `h`
    /// are not used. Any value is valid; pixels beyond the board are white.
    std::uint16_t zeichnen(int xx, int yy, int w, int h) const;
    /// @brief Fills a w x h image of 32-bit RGB pixels (0xffRRGGBB), `zeilenlaenge`
    /// pixels per row, with exactly the colours `zeichnen` gives. Called by the
    /// toolkit when it paints.
    void Bild(std::uint32_t* pixel, int w, int h, std::ptrdiff_t zeilenlaenge) const;
    /// @brief A part of a larger image whose pixel (px, py) shows board pixel
    /// (px / (Zoom * Massstab), py / (Zoom * Massstab)), product and quotients in 32-bit
    /// float, truncated toward zero, framed as `zeichnen` frames it. With Massstab 1
    /// these are the colours of `zeichnen`; a window at device pixel ratio d paints its
    /// device pixels with Massstab d, so each board pixel covers Zoom * d of them.
    struct Ausschnitt {
        int X = 0;              ///< the part's first column in the whole image
        int Y = 0;              ///< the part's first row in the whole image
        int Breite = 0;         ///< the part's width in image pixels
        int Hoehe = 0;          ///< the part's height in image pixels
        float Massstab = 1.0f;  ///< image pixels per window unit (the device pixel ratio)
    };
    /// @brief Fills only that part: `pixel` is its top-left pixel.
    void Bild(std::uint32_t* pixel, const Ausschnitt& teil, std::ptrdiff_t zeilenlaenge) const;
    /// @brief Hands the key named `k` to every keyboard listener, in the order they
    /// registered. Called by the toolkit; a test may call it to press a key.
    void taste(const std::string& k);
    /// @brief A tap at (x, y), in toolkit units relative to the surface: tells the
    /// registered figure there (the last registered one) of a click.
    void Angetippt(float x, float y);
    /// @brief A drag event at (x, y), the pointer's position in toolkit units: starts
    /// a drag on a registered figure or moves the dragged one, as its listener allows.
    void Gezogen(float x, float y);
    /// @brief The end of a drag: asks the listener and leaves the figure where it was
    /// dragged.
    void ZiehenBeendet();
    /// @brief The wheel: `dy` > 0 (turned away from the user) lowers the zoom by 0.1,
    /// anything else raises it by 0.1, within 0.1 to 30.
    void Gescrollt(float dy);

    /// @brief A copy of the current picture, taken whole under the lock; for tests
    /// and for programs that read their own picture back.
    kreidetafel::Matrix Momentaufnahme() const;

    /// @brief A drag event's position, in toolkit units relative to the surface.
    struct Ereignis {
        float X = 0;  ///< from the surface's left edge
        float Y = 0;  ///< from the surface's top edge
    };

    // The fields; all but Zoom are guarded by `sperre`.
    std::shared_ptr<Raster> raster;  ///< internal: the raster showing the picture
    /// @brief The current picture. Every redraw and every reset replaces it whole by a
    /// fresh copy of the background; a replaced matrix is never written again.
    std::shared_ptr<kreidetafel::Matrix> Matrix;
    std::vector<std::shared_ptr<Geo>> Objekte;  ///< the listed figures, in order of adding
    /// @brief The keyboard listeners, in order of registering.
    std::vector<std::shared_ptr<TastaturInterface>> Tasteninteressiert;
    std::vector<std::shared_ptr<Verschiebbar>> Klickbar;  ///< the registered figures
    std::shared_ptr<Verschiebbar> Selektiert;  ///< the registration being dragged, or none
    /// @brief A drag is under way, or its closing tap is still to be swallowed.
    bool Dragging = false;
    std::int64_t DragX = 0;  ///< the grab offset in x: pointer minus figure, board pixels
    std::int64_t DragY = 0;  ///< the grab offset in y, likewise
    Ereignis DragEv;         ///< the last drag event the dragged figure followed
    /// @brief The zoom factor: one board pixel covers about Zoom raster pixels each way.
    std::atomic<float> Zoom{1.0f};
    std::shared_ptr<Eingabefeld> Zoomfeld;  ///< the zoom entry the wheel steps
    bool Zeichnen = true;                   ///< drawing is on (SetZeichnen)

    mutable std::mutex sperre;  ///< internal: guards every field but Zoom

  private:
    // These expect `sperre` held.
    void alleZeichnenIn(kreidetafel::Matrix& m) const;
    // While drawing is on, draws the figures listed from `erste` on into the current
    // picture; whether there were any.
    bool neueZeichnen(std::size_t erste);
    void leeren(std::shared_ptr<kreidetafel::Matrix> neu);
    void folgen(Geo& figur, float x, float y);
    // These take `sperre` held and release it before calling a listener.
    void ziehenBeginnen(std::unique_lock<std::mutex> lock, float x, float y);
    void ziehenWeiter(std::unique_lock<std::mutex> lock, float x, float y);
};

/// @brief A new surface without raster or zoom entry, as the board makes it.
KREIDETAFEL_KERN_API std::shared_ptr<Malflaeche> NewMalflaeche();

}  // namespace kreidetafel
