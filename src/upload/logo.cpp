#include "upload/logo.h"
