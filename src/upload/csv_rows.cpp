#include "upload/csv_rows.h"
