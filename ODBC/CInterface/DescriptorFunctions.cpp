// The descriptor exports: fields and records in both forms, and the copy.
#include "ODBC/DescriptorFunctions.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "ODBC/CInterfaceFrame.h"
#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/Descriptor.h"
#include "ODBC/ExportLines.h"
#include "ODBC/HandleObjectKinds.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    EncodingType GetSqlCCharEncodingOf(Descriptor& in_descriptor)
    {
        return GetSqlCCharEncodingOf(*in_descriptor.GetParentConnection());
    }
}
}

#define VIREO_ODBC_EXPORT extern "C" __attribute__((visibility("default")))

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLCopyDesc(SQLHDESC SourceDescHandle, SQLHDESC TargetDescHandle)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLCopyDesc")>, [&] {
        return DescriptorFunctions::CopyDesc<Descriptor>(SourceDescHandle, TargetDescHandle);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                    SQLSMALLINT FieldIdentifier, SQLPOINTER Value,
                                                    SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDescField")>, [&] {
        return DescriptorFunctions::GetDescField<Descriptor>(DescriptorHandle, RecNumber,
                                                             FieldIdentifier, Value, BufferLength,
                                                             StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                     SQLSMALLINT FieldIdentifier, SQLPOINTER Value,
                                                     SQLINTEGER BufferLength, SQLINTEGER* StringLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDescFieldW")>, [&] {
        return DescriptorFunctions::GetDescFieldW<Descriptor>(DescriptorHandle, RecNumber,
                                                              FieldIdentifier, Value, BufferLength,
                                                              StringLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                  SQLCHAR* Name, SQLSMALLINT BufferLength,
                                                  SQLSMALLINT* StringLength, SQLSMALLINT* Type,
                                                  SQLSMALLINT* SubType, SQLLEN* Length,
                                                  SQLSMALLINT* Precision, SQLSMALLINT* Scale,
                                                  SQLSMALLINT* Nullable)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDescRec")>, [&] {
        return DescriptorFunctions::GetDescRec<Descriptor>(DescriptorHandle, RecNumber, Name,
                                                           BufferLength, StringLength, Type, SubType,
                                                           Length, Precision, Scale, Nullable);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescRecW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                   SQLWCHAR* Name, SQLSMALLINT BufferLength,
                                                   SQLSMALLINT* StringLength, SQLSMALLINT* Type,
                                                   SQLSMALLINT* SubType, SQLLEN* Length,
                                                   SQLSMALLINT* Precision, SQLSMALLINT* Scale,
                                                   SQLSMALLINT* Nullable)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLGetDescRecW")>, [&] {
        return DescriptorFunctions::GetDescRecW<Descriptor>(DescriptorHandle, RecNumber, Name,
                                                            BufferLength, StringLength, Type, SubType,
                                                            Length, Precision, Scale, Nullable);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                    SQLSMALLINT FieldIdentifier, SQLPOINTER Value,
                                                    SQLINTEGER BufferLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetDescField")>, [&] {
        return DescriptorFunctions::SetDescField<Descriptor>(DescriptorHandle, RecNumber,
                                                             FieldIdentifier, Value, BufferLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                     SQLSMALLINT FieldIdentifier, SQLPOINTER Value,
                                                     SQLINTEGER BufferLength)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetDescFieldW")>, [&] {
        return DescriptorFunctions::SetDescFieldW<Descriptor>(DescriptorHandle, RecNumber,
                                                              FieldIdentifier, Value, BufferLength);
    });
}

VIREO_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                  SQLSMALLINT Type, SQLSMALLINT SubType, SQLLEN Length,
                                                  SQLSMALLINT Precision, SQLSMALLINT Scale,
                                                  SQLPOINTER Data, SQLLEN* StringLength,
                                                  SQLLEN* Indicator)
{
    return RunExport(EXPORT_LINE<GetExportIndex("SQLSetDescRec")>, [&] {
        return DescriptorFunctions::SetDescRec<Descriptor>(DescriptorHandle, RecNumber, Type, SubType,
                                                           Length, Precision, Scale, Data,
                                                           StringLength, Indicator);
    });
}
