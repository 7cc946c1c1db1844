#include "upload/bitmap_file.h"
