#include "upload/picture.h"
