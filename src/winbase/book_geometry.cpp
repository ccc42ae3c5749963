/*
 * Holds the one shared geometry, all zeros until it is assigned.
 */
#include "winbase/book_geometry.h"

BookGeometry bookGeometry;
