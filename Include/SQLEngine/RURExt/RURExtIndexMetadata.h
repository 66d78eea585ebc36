#ifndef VIREO_SQLENGINE_RUREXTINDEXMETADATA_H
#define VIREO_SQLENGINE_RUREXTINDEXMETADATA_H

#include "SQLEngine/RURExt/IIndexMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    // The description of an index that is listed (in the statistics catalog,
    // for DROP INDEX) but never used for seeks.
    class RURExtIndexMetadata : public IIndexMetadata
    {
    public:
        // Takes the columns (in_columns comes back empty); neither primary
        // key nor unique yet. An empty name fails the assertion
        // "0 < in_name.GetLength()", no columns "0 < in_columns.size()".
        RURExtIndexMetadata(const Support::vireo_wstring& in_name, RURExtIndexType in_type,
                            Support::AutoVector<RURExtIndexColumn>& in_columns);

        ~RURExtIndexMetadata() override;

        const Support::AutoVector<RURExtIndexColumn>& GetIndexColumns() const override;
        const Support::vireo_wstring& GetName() const override;
        RURExtIndexType GetType() const override;
        bool IsPrimaryKey() const override;
        bool IsUnique() const override;

        void SetPrimaryKey(bool in_isPrimaryKey);
        void SetType(RURExtIndexType in_type);
        void SetUnique(bool in_isUnique);

    private:
        RURExtIndexMetadata(const RURExtIndexMetadata&) = delete;
        RURExtIndexMetadata& operator=(const RURExtIndexMetadata&) = delete;

        Support::vireo_wstring m_name;
        RURExtIndexType m_type;
        Support::AutoVector<RURExtIndexColumn> m_columns;
        bool m_isPrimaryKey;
        bool m_isUnique;
    };
}
}

#endif
