#ifndef VIREO_ODBC_ODBC4CONSTANTS_H
#define VIREO_ODBC_ODBC4CONSTANTS_H

// The ODBC 4.0 attribute and information-type numbers the driver answers.
// Driver-manager headers of the 3.8 generation lack them; each is defined
// only where the system header has no definition of its own.

#include <sql.h>
#include <sqlext.h>

#ifndef SQL_ATTR_CREDENTIALS
#define SQL_ATTR_CREDENTIALS 122
#endif

#ifndef SQL_ATTR_REFRESH_CONNECTION
#define SQL_ATTR_REFRESH_CONNECTION 123
#endif

#ifndef SQL_SCHEMA_INFERENCE
#define SQL_SCHEMA_INFERENCE 174
#endif

#ifndef SQL_BINARY_FUNCTIONS
#define SQL_BINARY_FUNCTIONS 175
#endif

#ifndef SQL_ISO_STRING_FUNCTIONS
#define SQL_ISO_STRING_FUNCTIONS 176
#endif

#ifndef SQL_ISO_BINARY_FUNCTIONS
#define SQL_ISO_BINARY_FUNCTIONS 177
#endif

#ifndef SQL_LIMIT_ESCAPE_CLAUSE
#define SQL_LIMIT_ESCAPE_CLAUSE 178
#endif

#ifndef SQL_RETURN_ESCAPE_CLAUSE
#define SQL_RETURN_ESCAPE_CLAUSE 180
#endif

#ifndef SQL_FORMAT_ESCAPE_CLAUSE
#define SQL_FORMAT_ESCAPE_CLAUSE 181
#endif

// Out of step with its neighbours 178, 180 and 181 by design.
#ifndef SQL_NATIVE_ESCAPE_CLAUSE
#define SQL_NATIVE_ESCAPE_CLAUSE 189
#endif

#endif
