#include "upload/name_lists.h"
