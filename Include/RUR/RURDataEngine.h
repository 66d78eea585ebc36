#ifndef VIREO_RUR_RURDATAENGINE_H
#define VIREO_RUR_RURDATAENGINE_H

#include "RUR/ICollation.h"
#include "RUR/IDataEngine.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/RUROutputMetadataColumnTag.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;

    // The base of every data engine.
    class RURDataEngine : public IDataEngine
    {
    };

    // Decides the length and the collation of every character column of a
    // catalog result. The column factory asks through the virtual slots, so
    // a driver's helper replaces both.
    class IDataEngine::CatalogFunctionHelper
    {
    public:
        // The maximum lengths that size a character column are the
        // connection's identifier lengths; in_connection must outlive the
        // helper.
        explicit CatalogFunctionHelper(IConnection& in_connection);

        virtual ~CatalogFunctionHelper();

        // The length of the tag's column, read anew from the connection for
        // the name columns (a stored 0, no limit, gives 1024); 0 for the
        // columns that are not character data. A tag that no catalog column
        // carries raises "InvalidColumnTag". The table ID is not used.
        virtual vireo_uint16 GetColumnSize(RUROutputMetadataColumnTag in_tag,
                                           RURMetadataTableID in_tableID) const;

        // The default collation of column metadata at the time of the call.
        virtual Support::SharedPtr<ICollation> GetStringCollation(
            RUROutputMetadataColumnTag in_tag, RURMetadataTableID in_tableID) const;

    private:
        CatalogFunctionHelper& operator=(const CatalogFunctionHelper&) = delete;

        IConnection& m_connection;
    };
}
}

#endif
