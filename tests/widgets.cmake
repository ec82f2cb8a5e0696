# Widget and effect nodes: menus, slider, scroll view, progress timer,
# particles, draw node.
tamboro_tests(unit/engine_widgets engine_nodes)
