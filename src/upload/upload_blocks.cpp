#include "upload/upload_blocks.h"
