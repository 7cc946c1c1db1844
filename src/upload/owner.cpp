#include "upload/owner.h"
