// The player of the loaded animation on its target window: the sprite player with its
// save-unders, masks and dissolves, and the difference player with its patched frames.
#include "animation/animation_player.h"

#include <algorithm>
#include <array>
#include <vector>

#include "animation/animation_state.h"
#include "animation/sprite_motion.h"
#include "base/pending_message.h"
#include "base/window_messages.h"
#include "themes/pack_support.h"

// Runs the one loaded animation from a window timer. PlayAnimation takes the device contexts,
// prepares either the sprites or the difference frames and sets the timer; each tick then advances
// a clock and draws what that clock calls for. Everything works on two shared objects, player and
// loadedAnimation. EndAnimation is the teardown for the last step or frame, a failed start and a
// stop, and it resets both objects, so a reference taken into them must not be used after it
// returns.
AnimationLinks animationLinks;

namespace {

// Raster operations: the source where the pattern is set, else the destination; and
// the destination cleared where the source is set.
constexpr DWORD kPatternSelectsSource = 0x00CA0749;
constexpr DWORD kDestinationAndNotSource = 0x00220326;

// EndAnimation resets this by assigning a fresh PlayerState. The bitmaps free themselves then, but
// the device contexts are raw handles and have to be deleted or released before the assignment.
struct PlayerState {
  // Set last in PlayAnimation, once the timer exists; ticks are dropped while it is 0.
  int playing = 0;
  int playKind = 0;
  int diff = 0;
  HWND target = nullptr;
  HDC targetDC = nullptr;
  int screenDC = 0;  // targetDC is of the whole screen
  HDC pictureDC = nullptr;
  HDC workDC = nullptr;
  HDC saveDC = nullptr;  // holds a save-under while it is drawn from or into
  int firstTick = 0;
  int cursorHidden = 0;
  int timerSet = 0;
  // Sprite animation.
  SpriteClock clock;
  OwnedBitmap workImage;
  // The size of workImage, which is the largest width and the largest height among the masked
  // pictures, possibly taken from two different ones.
  int workWidth = 0;
  int workHeight = 0;
  OwnedBitmap backgroundSave;
  std::vector<OwnedBitmap> saveUnders;  // AnimObject::saveUnder indexes these
  // Difference animation.
  DiffClock frames;
  // The whole current frame as DIB bits. Each frame patches it in place, so the frames must be
  // applied in order with none left out.
  std::vector<uint8_t> bits;
  // The current frame's record: its fixed header of kDiffFrameSize bytes, then room for the
  // expanded patches.
  std::vector<uint8_t> record;
  OwnedBitmap frameBitmap;
};
PlayerState player;

AnimationData& Data() { return loadedAnimation.data; }

// Keeps whatever bitmap a memory context held, so it can be put back before deletion.
class Selected {
 public:
  // With a null object nothing is selected and ok() gives 0. Declare a Selected after the
  // OwnedBitmap it selects: it is then destroyed first, and the bitmap is out of the context
  // before DeleteObject is called on it.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  // A copy would put the old object back a second time.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  int ok() const { return old_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The handle stays owned by player.saveUnders. An index of -1, as PrepareSprite sets it, means the
// object has no save-under, and callers treat nullptr as that case.
HBITMAP SaveUnder(const AnimObject& o) {
  if (o.saveUnder < 0 || o.saveUnder >= static_cast<int>(player.saveUnders.size())) return nullptr;
  return player.saveUnders[o.saveUnder].get();
}

HBITMAP MakePatternBitmap(int pass) {
  // Monochrome rows are whole 16-bit words.
  std::array<uint8_t, 16> rows{};
  // Row r goes into byte 2 * r and the byte after it stays 0 as padding, so row 3 is byte 6.
  for (int r = 0; r < 8; ++r) rows[2 * r] = kDissolvePatterns[pass][r];
  return CreateBitmap(8, 8, 1, 1, rows.data());
}

// Shows the picture selected in source at (x, y) in eight passes of growing patterns,
// each built in a work copy of the screen and then copied to it, and a final plain copy.
void Dissolve(HDC source, int x, int y, int width, int height) {
  HDC dc = player.targetDC;
  OwnedBitmap work(CreateCompatibleBitmap(dc, width, height));
  HDC workDC = player.workDC;
  // The work copy occupies workDC, so the source must be selected in another context: DrawCel
  // passes pictureDC and DrawFrameArea passes saveDC.
  Selected keep(workDC, work.get());
  const int haveWork = work && keep.ok();
  if (haveWork) BitBlt(workDC, 0, 0, width, height, dc, x, y, SRCCOPY);
  // Without a work bitmap the passes are drawn straight onto the target, so the drawing origin
  // becomes (x, y) instead of (0, 0).
  HDC into = haveWork ? workDC : dc;
  const int ix = haveWork ? 0 : x, iy = haveWork ? 0 : y;
  // A monochrome brush paints its 0 bits in the text colour and its 1 bits in the background
  // colour. With black and white set here, a 1 bit in the pattern lets the source through and a 0
  // bit keeps what is there.
  SetTextColor(into, RGB(0, 0, 0));
  SetBkColor(into, RGB(255, 255, 255));
  for (int pass = 0; pass < kDissolvePasses; ++pass) {
    OwnedBitmap pattern(MakePatternBitmap(pass));
    // Running out of brushes only shortens the effect, because the plain copy after the loop still
    // shows the whole picture.
    if (!pattern) break;
    HBRUSH brush = CreatePatternBrush(pattern.get());
    if (!brush) break;
    HGDIOBJ old = SelectObject(into, brush);
    BitBlt(into, ix, iy, width, height, source, 0, 0, kPatternSelectsSource);
    // The brush has to be out of the context before it is deleted.
    SelectObject(into, old);
    DeleteObject(brush);
    if (haveWork) BitBlt(dc, x, y, width, height, workDC, 0, 0, SRCCOPY);
  }
  BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
}

// ---- sprite animation ----

int OriginX() { return Data().header.x; }
// Object and background positions are relative to the header's corner; adding the origin turns
// them into coordinates of targetDC.
int OriginY() { return Data().header.y; }

// Draws the object's current picture in one of three ways: a dissolve, a masked composition, or a
// plain copy of the rectangle. A picture index outside the list draws nothing.
void DrawCel(AnimObject& o, int x, int y) {
  const int index = CurrentCelPicture(o);
  if (index < 0 || index >= static_cast<int>(loadedAnimation.pictures.size())) return;
  const PictureBitmaps& p = loadedAnimation.pictures[index];
  const AnimPicture& info = Data().pictures[index];
  Selected picture(player.pictureDC, p.picture.get());
  // This case comes first, so a dissolving object is drawn as its full rectangle even when its
  // picture has a mask.
  if ((o.drawFlags & AODRAW_MASK) == AODRAW_DISSOLVE) {
    Dissolve(player.pictureDC, x, y, p.width, p.height);
    return;
  }
  if ((info.pictureFlags & APF_MASKED) && p.mask && player.workImage) {
    Selected work(player.workDC, player.workImage.get());
    const int w = std::min(p.width, player.workWidth), h = std::min(p.height, player.workHeight);
    // What lies under the sprite: its save-under, or the screen for an object without one.
    if (HBITMAP save = SaveUnder(o)) {
      // Starting from the save-under rather than the screen keeps the previously drawn cel from
      // showing through the transparent parts.
      Selected under(player.saveDC, save);
      BitBlt(player.workDC, 0, 0, w, h, player.saveDC, 0, 0, SRCCOPY);
    } else {
      BitBlt(player.workDC, 0, 0, w, h, player.targetDC, x, y, SRCCOPY);
    }
    {
      Selected mask(player.saveDC, p.mask.get());
      SetTextColor(player.workDC, RGB(0, 0, 0));
      SetBkColor(player.workDC, RGB(255, 255, 255));
      // Mask bits of 1 become white and 0 become black in workDC. Where the mask is 1 the AND
      // keeps the background and the OR below adds the black that PrepareSprite put in the
      // picture; where it is 0 the AND gives black and the OR puts in the picture's pixel.
      BitBlt(player.workDC, 0, 0, w, h, player.saveDC, 0, 0, SRCAND);
    }
    BitBlt(player.workDC, 0, 0, w, h, player.pictureDC, 0, 0, SRCPAINT);
    // The finished composition reaches the target in one copy, so the bare background is not seen
    // between two cels.
    BitBlt(player.targetDC, x, y, w, h, player.workDC, 0, 0, SRCCOPY);
    return;
  }
  BitBlt(player.targetDC, x, y, p.width, p.height, player.pictureDC, 0, 0, SRCCOPY);
}

// Moves o by its (dx, dy), keeping its save-under the screen as it was under it.
void MoveObject(AnimObject& o) {
  const int x0 = o.x + OriginX(), y0 = o.y + OriginY();
  HBITMAP save = SaveUnder(o);
  // The order matters: the uncovered strips are restored while the save-under still matches the
  // old position, then its contents are shifted, then the newly covered strips are read from the
  // target before DrawCel paints over them.
  if (save && o.width > 0 && o.height > 0) {
    const MoveStrips m = StripsOfMove(o.width, o.height, o.dx, o.dy);
    Selected under(player.saveDC, save);
    for (int k = 0; k < m.restoreCount; ++k) {
      const StripRect& r = m.restore[k];
      BitBlt(player.targetDC, x0 + r.x, y0 + r.y, r.width, r.height, player.saveDC, r.x, r.y, SRCCOPY);
    }
    // Shifts the part that both positions cover. For a 40 wide object with dx = 5 and dy = 0,
    // columns 5 to 39 move to 0 to 34, which leaves columns 35 to 39 to be captured from the
    // target. Positions that do not overlap have nothing to shift.
    if (!m.disjoint)
      BitBlt(player.saveDC, std::max(0, -o.dx), std::max(0, -o.dy), o.width - std::abs(o.dx),
             o.height - std::abs(o.dy), player.saveDC, std::max(0, static_cast<int>(o.dx)),
             std::max(0, static_cast<int>(o.dy)), SRCCOPY);
    const int x1 = x0 + o.dx, y1 = y0 + o.dy;
    for (int k = 0; k < m.captureCount; ++k) {
      const StripRect& r = m.capture[k];
      BitBlt(player.saveDC, r.x, r.y, r.width, r.height, player.targetDC, x1 + r.x, y1 + r.y, SRCCOPY);
    }
  }
  // The position advances even for an object without a save-under.
  o.x = static_cast<int16_t>(o.x + o.dx);
  o.y = static_cast<int16_t>(o.y + o.dy);
}

// Records what lies under the step's objects. It must run before any of them is drawn, or their
// own pixels would be saved as background.
void CaptureStep(int step) {
  const AnimStep& s = Data().steps[step];
  for (int i = 0; i < s.objectCount; ++i) {
    AnimObject& o = Data().objects[s.objects[i]];
    if (o.objectFlags >= AOF_TAKECELS || (o.objectFlags & AOF_SAVESTATE) != AOF_HASSAVE) continue;
    o.celCountdown = static_cast<uint8_t>(AtLeastOne(o.ticksPerCel));
    if (HBITMAP save = SaveUnder(o)) {
      Selected under(player.saveDC, save);
      BitBlt(player.saveDC, 0, 0, o.width, o.height, player.targetDC, o.x + OriginX(), o.y + OriginY(), SRCCOPY);
    }
  }
}

void RestoreStep(int step) {
  // The clock's restore step may name no step at all, and then there is nothing to put back.
  if (step < 0 || step >= static_cast<int>(Data().steps.size())) return;
  const AnimStep& s = Data().steps[step];
  for (int i = 0; i < s.objectCount; ++i) {
    const AnimObject& o = Data().objects[s.objects[i]];
    if (HBITMAP save = SaveUnder(o)) {
      Selected under(player.saveDC, save);
      // The object's present position is the right place, since MoveObject changes the position
      // and the save-under together.
      BitBlt(player.targetDC, o.x + OriginX(), o.y + OriginY(), o.width, o.height, player.saveDC, 0, 0, SRCCOPY);
    }
  }
}

void DrawStepObjects(int step) {
  const AnimStep& s = Data().steps[step];
  for (int i = 0; i < s.objectCount; ++i) {
    AnimObject& o = Data().objects[s.objects[i]];
    // An eraser puts its save-under back instead of drawing a cel; it is neither moved nor
    // advanced.
    if (o.objectFlags & AOF_ERASER) {
      if (HBITMAP save = SaveUnder(o)) {
        Selected under(player.saveDC, save);
        BitBlt(player.targetDC, o.x + OriginX(), o.y + OriginY(), o.width, o.height, player.saveDC, 0, 0, SRCCOPY);
      }
      continue;
    }
    // The move comes before the drawing, so an object at x = 10 with dx = 3 is first seen at 13.
    // The cel is advanced after the drawing, so each tick shows the cel that was current when it
    // began.
    if (o.dx != 0 || o.dy != 0) MoveObject(o);
    DrawCel(o, o.x + OriginX(), o.y + OriginY());
    AdvanceCel(o);
  }
}

void DrawBackground() {
  if (!loadedAnimation.background) return;
  const int x = OriginX() + Data().header.bgX, y = OriginY() + Data().header.bgY;
  Selected picture(player.pictureDC, loadedAnimation.background.get());
  if (Data().header.flags & ANF_DISSOLVEBG)
    Dissolve(player.pictureDC, x, y, loadedAnimation.backgroundWidth, loadedAnimation.backgroundHeight);
  else
    BitBlt(player.targetDC, x, y, loadedAnimation.backgroundWidth, loadedAnimation.backgroundHeight,
           player.pictureDC, 0, 0, SRCCOPY);
}

// Makes the save-unders, masks, work image and background copy before the first tick. It returns 0
// as soon as a bitmap cannot be made, and what was made so far is freed by the caller's FailStart.
int PrepareSprite() {
  AnimationData& d = Data();
  for (AnimObject& o : d.objects) {
    if (o.objectFlags >= AOF_TAKECELS) continue;
    o.celCountdown = static_cast<uint8_t>(AtLeastOne(o.ticksPerCel));
    const int picture = CurrentCelPicture(o);
    if (picture >= 0) {
      // The object takes the size of its current picture, and its save-under is created at that
      // size.
      o.width = static_cast<int16_t>(loadedAnimation.pictures[picture].width);
      o.height = static_cast<int16_t>(loadedAnimation.pictures[picture].height);
    }
    o.saveUnder = -1;
    if ((o.objectFlags & AOF_WANTSAVE) && o.width > 0 && o.height > 0) {
      OwnedBitmap save(CreateCompatibleBitmap(player.targetDC, o.width, o.height));
      if (!save) return 0;
      // CaptureStep fills only save-unders in this state, so the state is set only once the bitmap
      // exists.
      o.objectFlags = static_cast<uint8_t>((o.objectFlags & ~AOF_SAVESTATE) | AOF_HASSAVE);
      o.saveUnder = static_cast<int>(player.saveUnders.size());
      player.saveUnders.push_back(std::move(save));
    }
  }
  int maxWidth = 0, maxHeight = 0;
  for (size_t i = 0; i < d.pictures.size(); ++i) {
    const AnimPicture& info = d.pictures[i];
    PictureBitmaps& p = loadedAnimation.pictures[i];
    if (!(info.pictureFlags & APF_MASKED)) continue;
    maxWidth = std::max(maxWidth, p.width);
    maxHeight = std::max(maxHeight, p.height);
    if (info.pictureFlags & APF_COLORKEY) {
      // Pixels of the key colour become 1 in a monochrome copy, all others 0.
      p.mask.reset(CreateBitmap(p.width, p.height, 1, 1, nullptr));
      if (!p.mask) return 0;
      Selected picture(player.pictureDC, p.picture.get());
      Selected mask(player.saveDC, p.mask.get());
      // When a colour bitmap is copied to a monochrome one, pixels equal to the source context's
      // background colour become 1, so the key colour is set as that background.
      SetBkColor(player.pictureDC, static_cast<COLORREF>(info.keyColor));
      BitBlt(player.saveDC, 0, 0, p.width, p.height, player.pictureDC, 0, 0, SRCCOPY);
    }
    // A masked picture that has no mask is left as it is, and DrawCel copies it as a plain
    // rectangle.
    if (!p.mask) continue;
    // The picture is cleared where the mask lets the background through, so that the
    // mask's AND and the picture's OR put it together.
    Selected picture(player.pictureDC, p.picture.get());
    Selected mask(player.saveDC, p.mask.get());
    // These colours undo the key colour set above. The mask's 1 bits must expand to white here,
    // because the raster operation clears the picture exactly where its source is white.
    SetTextColor(player.pictureDC, RGB(0, 0, 0));
    SetBkColor(player.pictureDC, RGB(255, 255, 255));
    BitBlt(player.pictureDC, 0, 0, p.width, p.height, player.saveDC, 0, 0, kDestinationAndNotSource);
  }
  if (maxWidth > 0 && maxHeight > 0) {
    // One work image serves every masked picture, which is why it takes the largest width and
    // height.
    player.workImage.reset(CreateCompatibleBitmap(player.targetDC, maxWidth, maxHeight));
    if (!player.workImage) return 0;
    player.workWidth = maxWidth;
    player.workHeight = maxHeight;
  }
  if (loadedAnimation.background) {
    const int w = loadedAnimation.backgroundWidth, h = loadedAnimation.backgroundHeight;
    player.backgroundSave.reset(CreateCompatibleBitmap(player.targetDC, w, h));
    if (!player.backgroundSave) return 0;
    // Copies the area the background will cover while nothing has been drawn yet; EndAnimation
    // puts it back.
    Selected save(player.saveDC, player.backgroundSave.get());
    BitBlt(player.saveDC, 0, 0, w, h, player.targetDC, OriginX() + d.header.bgX, OriginY() + d.header.bgY, SRCCOPY);
  }
  return 1;
}

// ---- difference animation ----

const BITMAPINFO* FrameInfo() { return reinterpret_cast<const BITMAPINFO*>(Data().diff.info.data()); }

int PrepareDiff() {
  const DiffBody& b = Data().diff;
  player.bits.assign(b.bufferSize, 0);
  // Never smaller than the frame header, so the room DIFFTIMERFUNC computes by subtracting
  // kDiffFrameSize cannot wrap below zero.
  player.record.assign(std::max<size_t>(b.workSize, kDiffFrameSize), 0);
  // The first frame is stored whole and fills bits directly; the later ones only patch it.
  if (!DECODEBITSFROMBUFFER(Data().file.data() + b.firstOffset, player.bits.data(), b.firstLength,
                            static_cast<DWORD>(player.bits.size())))
    return 0;
  player.frameBitmap.reset(CreateDIBitmap(player.targetDC, &FrameInfo()->bmiHeader, 0, nullptr, nullptr, 0));
  if (!player.frameBitmap) return 0;
  // SetDIBits returns the number of rows it set, so 0 means failure.
  return SetDIBits(player.targetDC, player.frameBitmap.get(), 0, static_cast<UINT>(b.frameHeight),
                   player.bits.data(), FrameInfo(), DIB_RGB_COLORS) > 0;
}

// The area is given in rows counted from the top of the frame, with right and bottom exclusive.
void DrawFrameArea(int left, int top, int right, int bottom, int dissolve) {
  const int x = OriginX(), y = OriginY();
  Selected frame(player.pictureDC, player.frameBitmap.get());
  if (dissolve) {
    // The dissolve draws its source from the corner: take the area out of the frame first.
    OwnedBitmap part(CreateCompatibleBitmap(player.targetDC, right - left, bottom - top));
    if (part) {
      // The cut-out part goes into saveDC because Dissolve needs workDC for itself. If the part
      // cannot be made, the area is copied without the effect.
      Selected keep(player.saveDC, part.get());
      BitBlt(player.saveDC, 0, 0, right - left, bottom - top, player.pictureDC, left, top, SRCCOPY);
      Dissolve(player.saveDC, x + left, y + top, right - left, bottom - top);
      return;
    }
  }
  BitBlt(player.targetDC, x + left, y + top, right - left, bottom - top, player.pictureDC, left, top, SRCCOPY);
}

// ---- start and end ----

void HideCursorOnce() {
  // ShowCursor keeps a count, so the single decrease here must be matched by the single increase
  // in EndAnimation.
  if (player.cursorHidden) return;
  ShowCursor(FALSE);
  player.cursorHidden = 1;
}

// Ends the animation: what it covered is restored, everything freed, the target told.
void EndAnimation(int stopped) {
  if (player.timerSet && player.target) KillTimer(player.target, ANIMATION_TIMER_ID);
  player.timerSet = 0;
  const int wasDiff = player.diff;
  if (player.targetDC && player.saveDC && !wasDiff) {
    // The objects go first and the background area after them. After a normal end the step's
    // objects are not put back from their save-unders.
    if (stopped && player.clock.started) RestoreStep(player.clock.restoreStep);
    if (player.backgroundSave) {
      Selected save(player.saveDC, player.backgroundSave.get());
      BitBlt(player.targetDC, OriginX() + Data().header.bgX, OriginY() + Data().header.bgY,
             loadedAnimation.backgroundWidth, loadedAnimation.backgroundHeight, player.saveDC, 0, 0, SRCCOPY);
    }
  }
  player.playing = 0;
  for (HDC dc : {player.pictureDC, player.workDC, player.saveDC})
    if (dc) DeleteDC(dc);
  // The context must be released against the window it was taken from, which is none for the whole
  // screen.
  if (player.targetDC) ReleaseDC(player.screenDC ? nullptr : player.target, player.targetDC);
  // These are copied out because the reset below clears them and they are still needed afterwards.
  const HWND target = player.target;
  const int screen = player.screenDC;
  const int cursorHidden = player.cursorHidden;
  player = PlayerState{};
  loadedAnimation = LoadedAnimation{};
  if (target && IsWindow(target)) {
    // Whatever the animation left on the window goes with a repaint.
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (screen) InvalidateRect(nullptr, nullptr, TRUE);
    // Posted rather than sent, so the target handles it after this function has finished and the
    // state is already clear for another animation.
    PostMessageW(target, MWM_ANIMDONE, 0, 0);
  }
  if (cursorHidden) ShowCursor(TRUE);
}

int FailStart() {
  SetPendingMessage(MSG_CANCELLED);
  EndAnimation(0);
  return 0;
}

// A held tick returns before the clock is advanced, so the animation pauses and later goes on from
// the same place.
int TicksHeld() {
  if (!player.playing || !player.target || !IsWindowVisible(player.target)) return 1;
  return animationLinks.holdTicks && animationLinks.holdTicks();
}

}  // namespace

int PlayAnimation(HWND target) {
  // A call during a running animation leaves that one untouched and posts nothing.
  if (player.playing) return 0;
  if (!loadedAnimation.loaded || !target || !IsWindow(target)) {
    loadedAnimation = LoadedAnimation{};
    if (target && IsWindow(target)) PostMessageW(target, MWM_ANIMDONE, 0, 0);
    return 0;
  }
  const AnimationHeader& h = Data().header;
  // Set before anything can fail, because EndAnimation posts MWM_ANIMDONE to this window on the
  // failure path.
  player.target = target;
  player.diff = (h.flags & ANF_DIFF) ? 1 : 0;
  player.firstTick = 1;
  // The screen flag counts for sprite animations only; a difference animation draws on its target
  // window.
  player.screenDC = !player.diff && (h.flags & ANF_SCREEN);
  // A window's own context would leave out its children, and an animation played on the
  // main window is meant to be seen over the book's views and buttons.
  player.targetDC = player.screenDC ? GetDC(nullptr) : GetDCEx(target, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  if (!player.targetDC) return FailStart();
  // Sprites that move past the header's rectangle are cut off at its edge.
  if (!player.diff && (h.flags & ANF_INBOX)) IntersectClipRect(player.targetDC, h.x, h.y, h.x + h.width, h.y + h.height);
  player.pictureDC = CreateCompatibleDC(player.targetDC);
  player.workDC = CreateCompatibleDC(player.targetDC);
  player.saveDC = CreateCompatibleDC(player.targetDC);
  if (!player.pictureDC || !player.workDC || !player.saveDC) return FailStart();
  for (HDC dc : {player.pictureDC, player.workDC, player.saveDC}) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    SetMapMode(dc, MM_TEXT);
  }
  if (!(player.diff ? PrepareDiff() : PrepareSprite())) return FailStart();
  // A sprite animation starts with the shortest interval the system gives; the tick that begins a
  // step sets the timer again with that step's own period.
  const UINT period = player.diff ? static_cast<UINT>(AtLeastOne(Data().diff.period)) : 0;
  // The timer comes after all the preparation, so a tick finds the bitmaps and buffers ready.
  if (!SetTimer(target, ANIMATION_TIMER_ID, period, player.diff ? DIFFTIMERFUNC : ANIMATIONTIMERFUNC))
    return FailStart();
  player.timerSet = 1;
  player.playing = 1;
  player.playKind = (h.flags & ANF_INBOX) ? ANIMATION_PLAY_BOX : ANIMATION_PLAY_DIRECT;
  return 1;
}

int StopAnimation() {
  if (animationLinks.endSecondaryWatch) animationLinks.endSecondaryWatch();
  // An animation that is loaded but was not started is just dropped, with no message to any
  // window.
  if (player.playing || player.targetDC)
    EndAnimation(1);
  else
    loadedAnimation = LoadedAnimation{};
  return 1;
}

int AnimationPlaying(int mask) {
  // A target destroyed under the animation took its timer with it: nothing plays there.
  return player.playing && (player.playKind & mask) && IsWindow(player.target) ? 1 : 0;
}

void CALLBACK ANIMATIONTIMERFUNC(HWND, UINT, UINT_PTR, DWORD) {
  // Both kinds use the same timer number, so each procedure ignores ticks while the other kind is
  // loaded in the player.
  if (player.diff || TicksHeld()) return;
  AnimationData& d = Data();
  // The cursor and the background wait for the first tick that is not held, so a start under a
  // hidden window shows nothing yet.
  if (player.firstTick) {
    HideCursorOnce();
    player.firstTick = 0;
    DrawBackground();
  }
  const SpriteTickEvent event = AdvanceSpriteClock(d, player.clock);
  if (event == STE_END) {
    // This frees the data d refers to, so the procedure must return at once.
    EndAnimation(0);
    return;
  }
  if (event == STE_BEGIN) {
    const int step = player.clock.step;
    AnimStep& s = d.steps[step];
    KillTimer(player.target, ANIMATION_TIMER_ID);
    player.timerSet = 0;
    if (!SetTimer(player.target, ANIMATION_TIMER_ID, static_cast<UINT>(AtLeastOne(s.period)), ANIMATIONTIMERFUNC)) {
      EndAnimation(0);
      return;
    }
    player.timerSet = 1;
    // A continuing step goes on with the save-unders as they are. Capturing again here would save
    // the sprites already on the screen as background.
    if (!(s.stepFlags & ASF_CONTINUE)) {
      ApplyTakeOver(d, step);
      CaptureStep(step);
      player.clock.started = 1;
    }
    // Replaces the stored duration with one worked out from the motion of the step's first object
    // and the screen size; the other objects have no say in it.
    if ((s.stepFlags & ASF_UNTILANY) && s.objectCount > 0)
      s.duration = static_cast<uint16_t>(DurationFromMotion(s.stepFlags, d.objects[s.objects[0]],
                                                            GetSystemMetrics(SM_CXSCREEN),
                                                            GetSystemMetrics(SM_CYSCREEN)));
  }
  ++player.clock.tick;
  // The tick that begins a step falls through to here, so the step's objects are drawn without
  // waiting for another period.
  DrawStepObjects(player.clock.step);
}

void CALLBACK DIFFTIMERFUNC(HWND, UINT, UINT_PTR, DWORD) {
  if (!player.diff || TicksHeld()) return;
  const DiffBody& b = Data().diff;
  const DiffTickEvent event = AdvanceDiffClock(player.frames, Data().header.stepCount);
  switch (event) {
    case DTE_IDLE:
      return;
    case DTE_END:
      EndAnimation(0);
      return;
    case DTE_FIRST:
      HideCursorOnce();
      player.firstTick = 0;
      // The first frame is already in frameBitmap from PrepareDiff, so it is drawn whole with no
      // decoding.
      DrawFrameArea(0, 0, b.frameWidth, b.frameHeight, b.bodyFlags & DAF_DISSOLVEFIRST);
      FinishDiffFrame(player.frames, b.firstWait);
      return;
    case DTE_FRAME:
      break;
  }
  // The first picture is not in b.frames, so frame 1 of the clock is entry 0 of the list.
  const DiffFrame& f = b.frames[player.frames.frame - 1];
  const uint8_t* stream = Data().file.data() + f.streamOffset;
  // The frame's header sits directly before its packed stream in the file.
  std::copy_n(stream - kDiffFrameSize, kDiffFrameSize, player.record.begin());
  uint8_t* expanded = player.record.data() + kDiffFrameSize;
  const size_t room = player.record.size() - kDiffFrameSize;
  // The reader has already expanded and applied every frame once; a failure here
  // would mean the file changed under it, and ends the animation.
  if (f.packedLength == 0) std::fill_n(expanded, room, uint8_t{0});
  // A packed length of 0 skips the decoder and applies the patches from the zeros filled in above.
  // The patches go straight into player.bits.
  if ((f.packedLength && !DECODEBITSFROMBUFFER(stream, expanded, f.packedLength, static_cast<DWORD>(room))) ||
      !ApplyDiffPatches(std::span<const uint8_t>(expanded, room), f.patchCount, player.bits)) {
    EndAnimation(0);
    return;
  }
  // An empty row range means there is nothing to redraw, but the frame's wait still applies.
  if (f.first < f.last) {
    SetDIBits(player.targetDC, player.frameBitmap.get(), f.first, f.last - f.first,
              player.bits.data() + f.first * b.stride, FrameInfo(), DIB_RGB_COLORS);
    // The rows of the bits count from the bottom and the drawing counts from the top, so the range
    // is turned over: with a height of 100, rows 20 to 30 become top 70 and bottom 80.
    DrawFrameArea(f.left, b.frameHeight - f.last, f.right, b.frameHeight - f.first, f.frameFlags & DFF_DISSOLVE);
  }
  FinishDiffFrame(player.frames, f.wait);
}
