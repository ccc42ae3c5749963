#pragma once
// Finding the current pack's animation files through the profile and loading one for
// the player. Only one animation is loaded at a time: StopAnimation frees it.
#include <windows.h>

#include <cstddef>

#include "animation/animation_file.h"
#include "animation/animation_keys.h"
#include "winbase/profile_section.h"

// The path of animation number (kind ANIMATION_KIND_*) of the current pack for the
// current display class into buffer; a class 3 lookup that finds nothing is made again
// for class 2. 1 when a path was found.
int FindAnimationFile(int number, int kind, char* buffer, size_t capacity);
// The same for a given display class (1-3; 0 = the current one).
int FindAnimationFileForClass(int number, int kind, int displayClass, char* buffer, size_t capacity);

// The animation numbers the current pack's section lists for a display class (0 = the
// current one), sorted, without repeats; their count (at most capacity and 100).
int ListAnimationNumbers(int* numbers, int capacity, int displayClass);

// The current pack's section of the profile, read in one call for a batch of the
// lookups below (empty without a pack), and the lookups answered from it. Each lookup
// above reads the section once itself.
ProfileSection CurrentAnimationSection();
int FindAnimationFileOf(const ProfileSection& section, int number, int kind, int displayClass, char* buffer,
                        size_t capacity);
int ListAnimationNumbersOf(const ProfileSection& section, int* numbers, int capacity, int displayClass);

// Reads the animation file at path and makes its pictures, ready for PlayAnimation,
// with the hourglass shown meanwhile. 1, or 0 when the file cannot be opened (no
// message) or is not a playable animation file of the current pack (its message is
// reported). A previous animation must have been stopped first.
int LoadAnimation(const char* path);

// The header of the loaded animation, or nullptr when none is loaded. The animation box
// centres the animation in itself by moving its rectangle.
const AnimationHeader* LoadedAnimationHeader();
void SetLoadedAnimationOrigin(int x, int y);
// Frees what the load holds (when nothing plays it); the box's abandoned start.
void FreeLoadedAnimation();
