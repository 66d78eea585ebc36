#ifndef VIREO_SUPPORT_SQLFIXEDLENGTHTYPE_H
#define VIREO_SUPPORT_SQLFIXEDLENGTHTYPE_H

#include "Support/SqlFixedLengthTypeBase.h"

namespace Vireo
{
namespace Support
{
    // One value of type T held inline, value-initialised; its length is the
    // size of T and never changes.
    template <typename T>
    class SqlFixedLengthType : public SqlFixedLengthTypeBase
    {
    public:
        // in_metadata must outlive the holder.
        explicit SqlFixedLengthType(const SqlTypeMetadata& in_metadata) :
            SqlFixedLengthTypeBase(static_cast<vireo_uint32>(sizeof(T)), &m_value, &in_metadata),
            m_value()
        {
        }

        ~SqlFixedLengthType() override
        {
        }

    private:
        T m_value;
    };
}
}

#endif
