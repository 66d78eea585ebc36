/* A stand-in GSS-API library with scripted statuses: every call answers
   GSS_S_COMPLETE, gss_display_status describes values in words (two messages
   for the mechanism code 5, a failure for 0xBAD). With FAKE_NO_INQUIRE_CONTEXT
   the last entry point is missing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <stddef.h>
#include <stdint.h>

/* Only the shapes this file needs; the unused entry points take no declared
   parameters, which the real header's prototypes would refuse. */
typedef uint32_t OM_uint32;
typedef struct
{
    size_t length;
    void* value;
} gss_buffer_desc, *gss_buffer_t;
typedef void* gss_OID;
#define GSS_S_COMPLETE 0U
#define GSS_S_FAILURE (13U << 16)

static int g_loads = 0;

__attribute__((constructor)) static void fake_loaded(void)
{
    ++g_loads;
}

int fake_gss_load_count(void)
{
    return g_loads;
}

static void fill(gss_buffer_t out, const char* text)
{
    out->length = strlen(text);
    out->value = malloc(out->length + 1);
    memcpy(out->value, text, out->length + 1);
}

OM_uint32 gss_display_status(OM_uint32* minor, OM_uint32 value, int type, gss_OID mech,
                             OM_uint32* context, gss_buffer_t out)
{
    char text[64];
    (void)mech;
    *minor = 0;
    if (0xBAD == value)
    {
        return GSS_S_FAILURE;
    }
    if ((2 == type) && (5 == value))
    {
        fill(out, (0 == *context) ? "mech five a" : "mech five b");
        *context = (0 == *context) ? 1 : 0;
        return GSS_S_COMPLETE;
    }
    snprintf(text, sizeof(text), "%s %u from " FAKE_NAME, (1 == type) ? "gss" : "mech", value);
    fill(out, text);
    *context = 0;
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_buffer(OM_uint32* minor, gss_buffer_t buffer)
{
    *minor = 0;
    free(buffer->value);
    buffer->value = NULL;
    buffer->length = 0;
    return GSS_S_COMPLETE;
}

#define FAKE_ENTRY(name) \
    OM_uint32 name() { return GSS_S_COMPLETE; }

/* Never called with arguments by the wrapper tests: only their presence
   matters. */
FAKE_ENTRY(gss_acquire_cred)
FAKE_ENTRY(gss_release_cred)
FAKE_ENTRY(gss_init_sec_context)
FAKE_ENTRY(gss_accept_sec_context)
FAKE_ENTRY(gss_delete_sec_context)
FAKE_ENTRY(gss_import_name)
FAKE_ENTRY(gss_display_name)
FAKE_ENTRY(gss_release_name)
FAKE_ENTRY(gss_inquire_cred)
#ifndef FAKE_NO_INQUIRE_CONTEXT
FAKE_ENTRY(gss_inquire_context)
#endif
