#ifndef VIREO_TESTS_TESTCOUNTEDTYPEMETADATA_H
#define VIREO_TESTS_TESTCOUNTEDTYPEMETADATA_H

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // Standard metadata of a SQL type from the process-wide factory that
    // counts, process-wide, how many such objects were made and freed, so
    // that a test sees whether what a hook handed out was released or kept.
    // Copies are plain metadata and not counted.
    class TestCountedTypeMetadata : public Support::SqlTypeMetadata
    {
    public:
        explicit TestCountedTypeMetadata(vireo_int16 in_sqlType);

        ~TestCountedTypeMetadata() override;

        static int Created();
        static int Deleted();

    private:
        static int s_created;
        static int s_deleted;
    };
}
}

#endif
