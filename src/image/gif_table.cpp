/*
 * Defines the shared picture table, its eighteen pointers null at start.
 */
#include "image/gif_table.h"

Image* Gif[18] = {};
