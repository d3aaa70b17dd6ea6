# Content packing rules are added by the content tools.
