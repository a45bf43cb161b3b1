ECHO called with %1>>OUT\LOG.TXT
