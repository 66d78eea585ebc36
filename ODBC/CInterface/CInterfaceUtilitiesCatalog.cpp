// The catalog argument of the catalog functions.
#include "ODBC/CInterfaceUtilities.h"

#include <sqlext.h>

#include "ODBC/CatalogFunctionUtilities.h"
#include "ODBC/Connection.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "RUR/RURPropertyUtilities.h"
#include "Support/AttributeData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    // Appends exactly one Variant for the catalog argument on every path, so the arguments added
    // after it keep their positions. A given catalog goes in unchanged; a null one becomes either
    // a computed filter or a default-constructed Variant.
    void CInterfaceUtilities::AddCatalogParameter(RUR::RURMetadataTableID in_tableId,
                                                  Statement& in_statement,
                                                  const vireo_wstring& in_catalog,
                                                  bool in_isPattern,
                                                  std::vector<Variant>& io_arguments)
    {
        if (!in_catalog.IsNull())
        {
            io_arguments.push_back(Variant(in_catalog));
            return;
        }
        // The filter needs both catalog support and SQL_ATTR_METADATA_ID not being SQL_TRUE. The
        // attribute is read only once support is confirmed, and failing either test leads to the
        // default Variant below.
        if (RUR::RURPropertyUtilities::HasCatalogSupport(
                in_statement.GetParentConnection()->GetRURConnection()) &&
            (SQL_TRUE != in_statement.GetAttributes()
                             ->GetAttribute(SQL_ATTR_METADATA_ID)
                             ->GetUIntNativeValue()))
        {
            io_arguments.push_back(Variant(
                CatalogFunctionUtilities::GetFilterForNullCatalog(in_tableId, in_statement,
                                                                  in_isPattern)));
            return;
        }
        io_arguments.push_back(Variant());
    }
}
}
