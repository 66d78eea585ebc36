#ifndef VIREO_ODBC_DESCFIELDTYPE_H
#define VIREO_ODBC_DESCFIELDTYPE_H

namespace Vireo
{
namespace ODBC
{
    // The value type of a descriptor field: how a value passed in the
    // pointer-sized argument of SQLSetDescField is read, and how many bytes a
    // read writes.
    enum DescFieldType
    {
        DESC_FIELD_POINTER = 0,
        DESC_FIELD_WSTRING = 1,
        DESC_FIELD_INT16 = 2,
        DESC_FIELD_UINT16 = 3,
        DESC_FIELD_INT32 = 4,
        DESC_FIELD_UINT32 = 5,
        // SQLLEN and SQLULEN: as wide as a pointer.
        DESC_FIELD_INT_NATIVE = 6,
        DESC_FIELD_UINT_NATIVE = 7,
        // Not a standard field: the connection's SQL type utilities tell.
        DESC_FIELD_NOT_STANDARD = 8
    };

    // The driver's own record fields: the data-source type code, the
    // encoding of the record's type metadata (an EncodingType number) and the
    // data-type version.
    const short SQL_DESC_DATA_SOURCE_TYPE = 16385;
    const short SQL_DESC_ENCODING = 16386;
    const short SQL_DESC_DATA_TYPE_VERSION = 16387;
}
}

#endif
