#include "SQLEngine/Executor/TemporaryTable/ETIndexComparator.h"

#include <vector>

#include "SQLEngine/Executor/TemporaryTable/ETColumnKeyInfo.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/RURExt/ICellComparator.h"
#include "SQLEngine/RURExt/ICellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // SQL_NULL_COLLATION 0; NULL is never compared here.
        const vireo_uint32 INDEX_NULLS_HIGH = 0;

        // One ascending key of the type, compared as the sort keys are.
        class KeyOrderCellComparator : public ICellComparator
        {
        public:
            KeyOrderCellComparator(const Support::SqlTypeMetadata& in_type, RURExtCustomBehaviorProvider& in_provider) :
                m_keys(std::vector<ETColumnKeyInfo>{ ETColumnKeyInfo(0, in_type, Support::SharedPtr<RUR::ICollation>(), true) }, in_provider, INDEX_NULLS_HIGH)
            {
            }

            vireo_int32 Compare(const void* in_left, vireo_uint32 in_leftLength, const void* in_right,
                                vireo_uint32 in_rightLength) const override
            {
                return m_keys.Compare(0, false, in_left, in_leftLength, false, in_right, in_rightLength);
            }

        private:
            ETKeySet m_keys;
        };
    }

    Support::AutoPtr<ICellComparator> ETIndexComparator::CreateCellComparator(const Support::SqlTypeMetadata& in_type,
                                                                              const RUR::RURColumnMetadata*,
                                                                              RURExtCustomBehaviorProvider& in_provider)
    {
        return Support::AutoPtr<ICellComparator>(new KeyOrderCellComparator(in_type, in_provider));
    }
}
}
