target_sources(kantiro_core PRIVATE
)
