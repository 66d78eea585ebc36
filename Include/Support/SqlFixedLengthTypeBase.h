#ifndef VIREO_SUPPORT_SQLFIXEDLENGTHTYPEBASE_H
#define VIREO_SUPPORT_SQLFIXEDLENGTHTYPEBASE_H

#include "Support/SqlData.h"

namespace Vireo
{
namespace Support
{
    // Base of the holders whose value has a fixed size and lives inside the
    // holder itself.
    class SqlFixedLengthTypeBase : public SqlData
    {
    public:
        ~SqlFixedLengthTypeBase() override;

        // The inline value.
        void* GetBuffer() override
        {
            return m_value;
        }

    protected:
        // in_value is the derived holder's own inline value; the holder is
        // never copied, so the pointer stays valid for its whole life.
        SqlFixedLengthTypeBase(vireo_uint32 in_length, void* in_value,
                               const SqlTypeMetadata* in_metadata);

    private:
        void* m_value;
    };
}
}

#endif
